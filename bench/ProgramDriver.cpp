#include "ProgramDriver.h"

#include "engine/ItemEngine.h"
#include "engine/Records.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "shell/Curtain.h"
#include "shell/OfficeInstallation.h"
#include "core/Resources.h"
#include "shell/Results.h"
#include "shell/StartUpForms.h"
#include "shell/WindowConventions.h"
#include "shell/WizardForms.h"
#include "wordprocessor/engine/WordItems.h"
#include "wordprocessor/grading/Branches.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QMap>
#include <QToolButton>
#include <vector>

namespace bench {

namespace {

const QString kLeftOut = QStringLiteral("Sin libro de inicio");

// The starting file of an item, and whether the program can serve it in a
// benchmark: its file is carried and (in the word processor) a grader judges it.
bool servable(const core::ProgramState& s, int id, const vb::Variant& recurso) {
    if (s.flavour.isSpreadsheet()) return core::loadResource(s.flavour, core::kScenarios, 1000 + id).has_value();
    const int resource = wordprocessor::startingDocumentResource(id, recurso.isNull() ? 0 : vb::toLong(recurso));
    return id != 67 && wordprocessor::allBranches().count(id) && core::loadResource(s.flavour, core::kScenarios, resource);
}

engine::FrmMotordeReactivos* engineForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<engine::FrmMotordeReactivos*>(w)) return f;
    return nullptr;
}

}  // namespace

void runEvents() {
    // A loop of its own, as the program's: it also deletes the windows that
    // the click closed (deleted later, when control is back in a loop).
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

int nextToTheEnd(engine::FrmMotordeReactivos& form, int most) {
    // The events run after the last Next delete the unloaded form: it is
    // followed through a guarded pointer, never touched once gone.
    const QPointer<engine::FrmMotordeReactivos> engine(&form);
    int pressed = 0;
    runEvents();
    while (engine && !engine->isUnloaded() && pressed < most) {
        engine->CmdNext_Click();
        runEvents();
        ++pressed;
    }
    return pressed;
}

double peakRssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void resetPeakRss() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

ProgramDriver::ProgramDriver(const core::Flavour& flavour) {
    if (!shell::installOffice2010(*tm_)) {
        problem_ = "the emulated Office could not be installed";
        return;
    }
    program_ = apps::startProgram(*static_cast<QApplication*>(QCoreApplication::instance()), *tm_,
                                  flavour, [](core::ProgramState& s) { s.endProgram = [] {}; });
}

ProgramDriver::~ProgramDriver() {
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every catalogue item leaves the draw; then, category by category, as many
// copies of the items with a starting workbook (and their sub-item rows) as
// the category's quota asks for.
bool ProgramDriver::arrangeCatalogue(bool training) {
    core::ProgramState& s = state();
    struct Carried {
        int id;
        int incisos;
        QString archivo;
        QString quest;
        vb::Variant recurso;
    };
    std::vector<Carried> carried;
    vb::Variant rs = engine::openRecords(s, QStringLiteral("SELECT * FROM Preg;"));
    while (!engine::atEnd(rs)) {
        const int id = vb::toLong(engine::field(rs, QStringLiteral("ID")));
        const vb::Variant recurso = engine::field(rs, QStringLiteral("Recurso"));
        if (servable(s, id, recurso))
            carried.push_back({id, vb::toLong(engine::field(rs, QStringLiteral("Incisos"))),
                               vb::toText(engine::field(rs, QStringLiteral("Archivo"))),
                               vb::toText(engine::field(rs, QStringLiteral("QUEST"))), recurso});
        engine::updateField(rs, QStringLiteral("Categoria"), kLeftOut);
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
    if (carried.empty()) {
        problem_ = "no catalogue item has a starting file";
        return false;
    }

    QList<QPair<QString, int>> quotas;
    rs = engine::openRecords(s, QStringLiteral("SELECT * FROM TDF;"));
    while (!engine::atEnd(rs)) {
        quotas.append({vb::toText(engine::field(rs, QStringLiteral("Categoria"))),
                       vb::toLong(engine::field(rs, QStringLiteral("Apariciones"))) * (training ? 2 : 1)});
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);

    rs = engine::openRecords(s, QStringLiteral("SELECT * FROM Preg;"));
    std::size_t next = 0;
    for (const auto& [categoria, quota] : quotas) {
        for (int i = 0; i < quota; ++i, ++next) {
            const Carried& c = carried[next % carried.size()];
            rs.call(QStringLiteral("AddNew"));
            engine::setField(rs, QStringLiteral("ID"), c.id);
            engine::setField(rs, QStringLiteral("No"), 0);
            engine::setField(rs, QStringLiteral("Archivo"), c.archivo);
            engine::setField(rs, QStringLiteral("Incisos"), c.incisos);
            engine::setField(rs, QStringLiteral("Aciertos"), 0);
            engine::setField(rs, QStringLiteral("Ini"), 0);
            engine::setField(rs, QStringLiteral("Categoria"), categoria);
            engine::setField(rs, QStringLiteral("Cont"), 0);
            engine::setField(rs, QStringLiteral("QUEST"), c.quest);
            engine::setField(rs, QStringLiteral("Recurso"), c.recurso);
            rs.call(QStringLiteral("Update"));
        }
    }
    engine::closeRecords(rs);
    return true;
}

bool ProgramDriver::reachLastScreen(bool training) {
    if (!program_) return false;
    auto* splash = program_->screens->find<shell::frmInicio>();
    if (!splash) {
        problem_ = "no splash";
        return false;
    }
    runEvents();
    splash->TmrLoad_Timer();
    runEvents();
    auto* terms = program_->screens->find<shell::FrmAcuerdo>();
    if (!terms) {
        problem_ = "no terms screen";
        return false;
    }
    terms->ChkAcepto->click();
    terms->CmdIniciar->click();
    runEvents();
    auto* candidate = program_->screens->find<shell::FrmUsuario>();
    if (!candidate || !tm_.boxes().empty()) {
        problem_ = "no candidate screen";
        return false;
    }
    if (!arrangeCatalogue(training)) return false;
    candidate->TxtNombre->setText(QStringLiteral("Ana"));
    candidate->TxtApellido->setText(QStringLiteral("Pérez"));
    candidate->CmbTipo->setCurrentIndex(training ? 0 : 1);
    candidate->CmdIniciar->click();
    runEvents();
    shell::WelcomeScreen* welcome =
        training ? static_cast<shell::WelcomeScreen*>(program_->screens->find<shell::FrmBienvenidaST>())
                 : program_->screens->find<shell::FrmBienvenida>();
    if (!welcome) {
        problem_ = "no welcome screen";
        return false;
    }
    welcome->CmdIniciar->click();
    runEvents();
    program_->screens->find<shell::FrmInstrucciones>()->CmdIniciar->click();
    runEvents();
    program_->screens->find<shell::FrmControles>()->CmdIniciar->click();
    runEvents();
    program_->screens->find<shell::FrmSugerencias>()->CmdIniciar->click();
    runEvents();
    if (!program_->screens->find<shell::FrmImportante>()) {
        problem_ = "no important-notes screen";
        return false;
    }
    return true;
}

engine::FrmMotordeReactivos* ProgramDriver::startEngine() {
    shell::FrmImportante* importante = program_->screens->find<shell::FrmImportante>();
    tm_.answerBoxes({machine::kYes});
    importante->CmdIniciar->click();
    shell::FrmSponsorScreen* curtain = program_->screens->find<shell::FrmSponsorScreen>();
    if (!curtain) {
        problem_ = "no curtain";
        return nullptr;
    }
    curtain->Timer2_Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine::FrmMotordeReactivos* form = engineForm();
    if (!form || form->isUnloaded() || tm_.boxes().size() != 1) {
        problem_ = tm_.boxes().size() > 1 ? tm_.boxes().back().prompt.toStdString() : "the engine did not start";
        return nullptr;
    }
    return form;
}

engine::FrmMotordeReactivos* ProgramDriver::startTest(bool training) {
    return reachLastScreen(training) ? startEngine() : nullptr;
}

shell::FrmResultados* ProgramDriver::results() { return program_->screens->find<shell::FrmResultados>(); }

}  // namespace bench
