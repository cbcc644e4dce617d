#pragma once
// What a whole-program test of either program reads and does the same way:
// the walk from the splash through the terms, the candidate screen and the
// wizard to the engine's first item; the rows of Res; the drawn items; the
// results backup decoded back to its rows; the history file.

#include "ItemsWithWorkbooks.h"
#include "RunningProgramTest.h"
#include "engine/ItemEngine.h"
#include "engine/Records.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "shell/Backup.h"
#include "shell/Curtain.h"
#include "shell/StartUpForms.h"
#include "shell/WizardForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <algorithm>
#include <vector>

namespace testing_support {

// One row of table Res.
struct StoredRow {
    QString idExamen;
    int idPregunta = 0;
    int inciso = 0;
    QString appIde;
    QString resultado;
    QString status;
    QStringList fields;  // every field, as text, in the table's order (as the backup writes them)
};

// Every row of Res.
inline std::vector<StoredRow> storedRows(core::ProgramState& s) {
    std::vector<StoredRow> rows;
    vb::Variant rs = engine::openRecords(s, QStringLiteral("SELECT * FROM Res;"));
    while (!engine::atEnd(rs)) {
        auto text = [&](const char* name) {
            const vb::Variant v = engine::field(rs, QString::fromLatin1(name));
            return v.isNull() ? QString() : vb::toText(v);
        };
        StoredRow r{text("IdExamen"), int(vb::toLong(engine::field(rs, QStringLiteral("IdPregunta")))),
                    int(vb::toLong(engine::field(rs, QStringLiteral("Inciso")))), text("App_Ide"), text("Resultado"),
                    text("Status"), {}};
        const vb::Variant fields = rs.get(QStringLiteral("Fields"));
        const int count = vb::toLong(fields.get(QStringLiteral("Count")));
        for (int i = 0; i < count; ++i) {
            const vb::Variant v = fields.get(QStringLiteral("Item"), i).get(QStringLiteral("Value"));
            r.fields << (v.isNull() || v.isEmpty() ? QString() : vb::toText(v));
        }
        rows.push_back(r);
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
    return rows;
}

// The drawn items (Ini = 1) with their number of sub-items.
inline QMap<int, int> drawnItems(core::ProgramState& s) {
    QMap<int, int> out;
    vb::Variant rs = engine::openRecords(s, QStringLiteral("SELECT * FROM Preg WHERE Ini=1;"));
    while (!engine::atEnd(rs)) {
        out.insert(vb::toLong(engine::field(rs, QStringLiteral("ID"))), vb::toLong(engine::field(rs, QStringLiteral("Incisos"))));
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
    return out;
}

// The results backup read back: each line moved one code down and reversed
// gives a row's fields joined by ";". Empty when the file is missing or not
// ended by a line break.
inline QStringList decodedBackup(TestMachine& tm, const core::ProgramState& s) {
    const QByteArray bytes = tm.readFile(shell::backupPath(s));
    if (!bytes.endsWith("\r\n")) return {};
    QStringList out;
    for (QByteArray line : bytes.left(bytes.size() - 2).split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        for (char& c : line) c = char(static_cast<unsigned char>(c) - 1);
        QString text = vb::fromAnsi(line);
        std::reverse(text.begin(), text.end());
        out << text;
    }
    return out;
}

inline engine::FrmMotordeReactivos* engineForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<engine::FrmMotordeReactivos*>(w)) return f;
    return nullptr;
}

// From the splash to the engine's first item as candidate "Ana Pérez", with
// the start question answered Yes. `beforeStart` runs on the candidate
// screen, once the exam database is open (to change the catalogue).
// Returns nullptr (after a failed expectation) when a screen is missing.
template <class BeforeStart>
engine::FrmMotordeReactivos* walkToEngine(shell::Screens& screens, TestMachine& tm, bool training, BeforeStart&& beforeStart) {
    auto* splash = screens.find<shell::frmInicio>();
    EXPECT_NE(splash, nullptr);
    if (!splash) return nullptr;
    splash->TmrLoad_Timer();
    auto* terms = screens.find<shell::FrmAcuerdo>();
    EXPECT_NE(terms, nullptr);
    if (!terms) return nullptr;
    terms->ChkAcepto->click();
    terms->CmdIniciar->click();
    auto* candidate = screens.find<shell::FrmUsuario>();
    EXPECT_NE(candidate, nullptr);
    if (!candidate) return nullptr;
    beforeStart();
    candidate->TxtNombre->setText(QStringLiteral("Ana"));
    candidate->TxtApellido->setText(QStringLiteral("Pérez"));
    candidate->CmbTipo->setCurrentIndex(training ? 0 : 1);
    candidate->CmdIniciar->click();
    shell::WelcomeScreen* welcome = training ? static_cast<shell::WelcomeScreen*>(screens.find<shell::FrmBienvenidaST>())
                                             : screens.find<shell::FrmBienvenida>();
    EXPECT_NE(welcome, nullptr);
    if (!welcome) return nullptr;
    welcome->CmdIniciar->click();
    screens.find<shell::FrmInstrucciones>()->CmdIniciar->click();
    screens.find<shell::FrmControles>()->CmdIniciar->click();
    screens.find<shell::FrmSugerencias>()->CmdIniciar->click();
    auto* importante = screens.find<shell::FrmImportante>();
    EXPECT_NE(importante, nullptr);
    if (!importante) return nullptr;
    tm.answerBoxes({machine::kYes});
    importante->CmdIniciar->click();
    auto* curtain = screens.find<shell::FrmSponsorScreen>();
    EXPECT_NE(curtain, nullptr);
    if (!curtain) return nullptr;
    curtain->Timer2_Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine::FrmMotordeReactivos* form = engineForm();
    EXPECT_NE(form, nullptr);
    return form;
}

}  // namespace testing_support
