#include "platform/excel/Workbook.h"

#include "platform/excel/Application.h"
#include "platform/excel/CellText.h"
#include "platform/excel/Document.h"
#include "platform/excel/Names.h"
#include "platform/excel/Sharing.h"
#include "platform/excel/TableStyles.h"
#include "platform/excel/Themes.h"
#include "platform/excel/WebPage.h"
#include "platform/excel/Window.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace excel {

using automation::MemberTable;

Workbook::Workbook(SessionPtr s) : ExcelObject(std::move(s)) {}

void markChanged(Workbook* book) {
    // Whatever changed (rows hidden, names, sheets …) may change what
    // formulas compute.
    contentChanged();
    if (!book) return;
    book->saved = false;
    // A workbook built outside any application (from text) has none to repaint.
    if (Application* app = book->session() ? book->session()->app : nullptr) app->changed();
}

std::vector<SheetBase*> Workbook::sheets() const {
    std::vector<SheetBase*> out;
    out.reserve(sheetObjects.size());
    for (const auto& o : sheetObjects) out.push_back(dynamic_cast<SheetBase*>(o.get()));
    return out;
}

SheetBase* Workbook::sheetNamed(const QString& n) const {
    for (SheetBase* s : sheets())
        if (s->name.compare(n, Qt::CaseInsensitive) == 0) return s;
    return nullptr;
}

void Workbook::setActiveSheet(SheetBase* s) {
    active_ = s;
    selectedSheets.clear();
    if (s) selectedSheets.push_back(s);
}

QString Workbook::unusedSheetName(const QString& stem) const {
    for (int n = 1;; ++n) {
        const QString candidate = stem + QString::number(n);
        if (!sheetNamed(candidate)) return candidate;
    }
}

Worksheet& Workbook::addWorksheet(int position, const QString& n) {
    auto sheet = std::make_shared<Worksheet>(session_);
    sheet->name = n.isEmpty() ? unusedSheetName(QStringLiteral("Hoja")) : n;
    sheet->book = this;
    position = std::clamp(position, 0, int(sheetObjects.size()));
    sheetObjects.insert(sheetObjects.begin() + position, sheet);
    saved = false;
    return *sheet;
}

Chart& Workbook::addChart(int position, const QString& n) {
    auto chart = std::make_shared<Chart>(session_);
    chart->name = n.isEmpty() ? unusedSheetName(QStringLiteral("Gráfico")) : n;
    chart->book = this;
    position = std::clamp(position, 0, int(sheetObjects.size()));
    sheetObjects.insert(sheetObjects.begin() + position, chart);
    saved = false;
    return *chart;
}

void Workbook::rewriteFormulas(const std::function<QString(const QString&, Worksheet*, int, int)>& rewrite) {
    for (SheetBase* s : sheets()) {
        if (s->isChart()) continue;
        auto* ws = static_cast<Worksheet*>(s);
        std::vector<std::pair<quint64, QString>> changed;
        ws->cells.forEachIn({1, 1, kMaxRows, kMaxColumns}, [&](int r, int c, const Cell& cell) {
            if (!cell.hasFormula()) return;
            QString f = rewrite(cell.formula, ws, r, c);
            if (f != cell.formula) changed.emplace_back(CellStore::key(r, c), std::move(f));
        });
        for (auto& [key, f] : changed) ws->cells.at(CellStore::rowOf(key), CellStore::colOf(key)).formula = std::move(f);
        for (ArrayFormula& a : ws->arrayFormulas) a.formula = rewrite(a.formula, ws, a.area.row1, a.area.col1);
    }
    for (auto& [key, entry] : names) entry.second = rewrite(entry.second, nullptr, 0, 0);
}

void Workbook::removeSheet(SheetBase* s) {
    const int i = s->index() - 1;
    if (i < 0) return;
    ObjectPtr keep = sheetObjects[i];  // the caller may still hold it
    sheetObjects.erase(sheetObjects.begin() + i);
    selectedSheets.erase(std::remove(selectedSheets.begin(), selectedSheets.end(), s), selectedSheets.end());
    s->book = nullptr;
    if (active_ == s) {
        const auto list = sheets();
        SheetBase* next = nullptr;
        for (int k = i; k < int(list.size()) && !next; ++k)
            if (list[k]->isVisible()) next = list[k];
        for (int k = i - 1; k >= 0 && !next; --k)
            if (list[k]->isVisible()) next = list[k];
        setActiveSheet(next);
    }
    saved = false;
}

bool isSaveFormat(int format) {
    switch (format) {
    case xl::Excel5:
    case xl::Excel8:
    case xl::OpenXMLWorkbook:
    case xl::OpenXMLWorkbookMacroEnabled:
    case 50:  // binary workbook
    case 17:  // templates
    case 53:
    case 54:
    case xl::Html:
    case xl::WebArchive: return true;
    default: return false;
    }
}

int formatForExtension(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("xls")) return xl::Excel8;
    if (ext == QLatin1String("xlsm")) return xl::OpenXMLWorkbookMacroEnabled;
    if (ext == QLatin1String("htm") || ext == QLatin1String("html")) return xl::Html;
    if (ext == QLatin1String("mht") || ext == QLatin1String("mhtml")) return xl::WebArchive;
    return xl::OpenXMLWorkbook;
}

namespace {

QString extensionForFormat(int format) {
    switch (format) {
    case xl::Excel5:
    case xl::Excel8: return QStringLiteral(".xls");
    case xl::OpenXMLWorkbookMacroEnabled: return QStringLiteral(".xlsm");
    case xl::Html: return QStringLiteral(".htm");
    case xl::WebArchive: return QStringLiteral(".mht");
    case 50: return QStringLiteral(".xlsb");
    case 17: return QStringLiteral(".xlt");
    case 53: return QStringLiteral(".xltm");
    case 54: return QStringLiteral(".xltx");
    default: return QStringLiteral(".xlsx");
    }
}

}  // namespace

void Workbook::saveTo(const QString& windowsPath, int format) {
    machine::Machine& m = *session_->machine;
    QString target = windowsPath;
    target.replace(u'/', u'\\');
    if (!target.contains(u'\\')) {
        const QString folder = path.isEmpty() ? m.programFolder() : path;
        target = folder + u'\\' + target;
    }
    if (QFileInfo(target.section(u'\\', -1)).suffix().isEmpty()) target += extensionForFormat(format);
    const QString folder = target.section(u'\\', 0, -2);
    if (!m.folderExists(folder.isEmpty() ? QStringLiteral("\\") : folder))
        refuse(QStringLiteral("No se puede obtener acceso a '%1'.").arg(folder));
    const QString real = m.realPath(target);
    // Another open workbook may not be written over.
    for (const auto& other : session_->app->workbooks) {
        if (other.get() == this || other->path.isEmpty()) continue;
        if (m.realPath(other->fullName()) == real)
            refuse(QStringLiteral("No se puede guardar con el mismo nombre que otro libro abierto."));
    }
    QByteArray bytes;
    const int previousFormat = fileFormat;
    const QString previousName = name, previousPath = path;
    const QFileInfo info(real);
    auto restore = [&] {
        name = previousName;
        path = previousPath;
        fileFormat = previousFormat;
    };
    name = info.fileName();
    path = m.windowsPath(info.absolutePath());
    fileFormat = format;
    try {
        bytes = (format == xl::Html || format == xl::WebArchive) ? webPageBytes(*this, format) : writeDocument(*this);
    } catch (const vb::Error&) {
        // Nothing was written: the workbook keeps its file.
        restore();
        throw;
    }
    // The workbook's file is the emulated application's document, not a
    // record of the program: written whole, without waiting for the disk.
    if (m.service<machine::Disk>().replace(real, bytes, machine::Sync::No) != 0) {
        restore();
        refuse(QStringLiteral("No se puede obtener acceso a '%1'.").arg(target));
    }
    saved = true;
    session_->app->changed();
}

void Workbook::close() {
    Application& a = *session_->app;
    auto keep = shared();
    a.forget(this);
    for (SheetBase* s : sheets()) s->book = nullptr;
    if (window) window->book = nullptr;
    if (a.clipSheet && a.clipSheet->book == nullptr) {
        a.clipSheet.reset();
        a.cutCopyMode = 0;
    }
    a.changed();
}

const MemberTable<Workbook>& Workbook::members() {
    static const MemberTable<Workbook> table = [] {
        MemberTable<Workbook> t(QStringLiteral("Workbook"));
        t.prop(QStringLiteral("Name"), [](Workbook& b, const Args&) { return Variant(b.name); });
        t.prop(QStringLiteral("Path"), [](Workbook& b, const Args&) { return Variant(b.path); });
        t.prop(QStringLiteral("FullName"), [](Workbook& b, const Args&) { return Variant(b.fullName()); });
        t.prop(QStringLiteral("FileFormat"), [](Workbook& b, const Args&) { return Variant(b.fileFormat); });
        t.setting(QStringLiteral("Saved"), [](Workbook& b, const Args&) { return Variant(b.saved); },
               [](Workbook& b, const Args&, const Variant& v) { b.saved = vb::toBool(v); });
        t.prop(QStringLiteral("ReadOnly"), [](Workbook& b, const Args&) { return Variant(b.readOnly); });
        t.prop(QStringLiteral("Final"), [](Workbook& b, const Args&) { return Variant(b.final); },
               [](Workbook& b, const Args&, const Variant& v) { b.final = vb::toBool(v); });
        t.prop(QStringLiteral("MultiUserEditing"), [](Workbook& b, const Args&) { return Variant(b.multiUserEditing); });
        t.prop(QStringLiteral("AutoUpdateFrequency"), [](Workbook& b, const Args&) { return Variant(b.autoUpdateFrequency); },
               [](Workbook& b, const Args&, const Variant& v) {
                   if (!b.multiUserEditing) refuse();
                   const int f = vb::toLong(v);
                   if (f != 0 && (f < 5 || f > 1440)) refuse();
                   b.autoUpdateFrequency = f;
               });
        t.method(QStringLiteral("Save"), [](Workbook& b, const Args&) {
            if (b.path.isEmpty()) refuse(QStringLiteral("El libro no se ha guardado nunca: use SaveAs."));
            b.saveTo(b.fullName(), b.fileFormat);
            return Variant();
        });
        t.method(QStringLiteral("SaveAs"), [](Workbook& b, const Args& a) {
            const QString file = textArg(a, 0, QStringLiteral("Filename"));
            if (file.trimmed().isEmpty()) refuse();
            const int format = longArg(a, 1, QStringLiteral("FileFormat"), formatForExtension(file));
            if (!isSaveFormat(format)) refuse(QStringLiteral("Error en el método SaveAs de la clase Workbook."));
            saveAsWithAccessMode(b, file, format, a.at(6, QStringLiteral("AccessMode")));
            return Variant();
        });
        t.method(QStringLiteral("SaveCopyAs"), [](Workbook& b, const Args& a) {
            // Writes the document elsewhere without changing the workbook's name.
            const QString name = b.name, path = b.path;
            const int format = b.fileFormat;
            const bool saved = b.saved;
            b.saveTo(textArg(a, 0, QStringLiteral("Filename")), format);
            b.name = name;
            b.path = path;
            b.saved = saved;
            return Variant();
        });
        t.method(QStringLiteral("Close"), [](Workbook& b, const Args& a) {
            const Variant save = a.at(0, QStringLiteral("SaveChanges"));
            // True (or 1, xlSaveChanges) saves; False, 2 (xlDoNotSaveChanges)
            // or nothing closes without saving.
            bool doSave = false;
            if (save.isBoolean()) doSave = save.boolValue();
            else if (save.isNumeric()) doSave = save.number() == 1 || save.number() == -1;
            if (doSave) {
                if (a.has(1, QStringLiteral("Filename"))) b.saveTo(textArg(a, 1, QStringLiteral("Filename")), b.fileFormat);
                else if (b.path.isEmpty()) refuse();
                else b.saveTo(b.fullName(), b.fileFormat);
            }
            b.close();
            return Variant();
        });
        t.method(QStringLiteral("Activate"), [](Workbook& b, const Args&) {
            if (!b.window || !b.window->book) refuse();
            b.app().activate(&b);
            b.app().changed();
            return Variant();
        });
        t.method(QStringLiteral("Sheets"), [](Workbook& b, const Args& a) {
            Variant c = automation::make<SheetsCollection>(b.session(), b.shared(), SheetsCollection::Kind::All);
            return itemOrAll(c, a);
        });
        t.method(QStringLiteral("Worksheets"), [](Workbook& b, const Args& a) {
            Variant c = automation::make<SheetsCollection>(b.session(), b.shared(), SheetsCollection::Kind::Worksheets);
            return itemOrAll(c, a);
        });
        t.method(QStringLiteral("Charts"), [](Workbook& b, const Args& a) {
            Variant c = automation::make<SheetsCollection>(b.session(), b.shared(), SheetsCollection::Kind::Charts);
            return itemOrAll(c, a);
        });
        t.method(QStringLiteral("Names"), [](Workbook& b, const Args& a) {
            Variant all = automation::make<Names>(b.session(), b.shared());
            return itemOrAll(all, a);
        });
        t.prop(QStringLiteral("ActiveSheet"), [](Workbook& b, const Args&) {
            return b.activeSheet() ? b.activeSheet()->object() : Variant::nothing();
        });
        t.prop(QStringLiteral("ActiveChart"), [](Workbook& b, const Args&) { return activeChartOf(b.activeSheet()); });
        t.method(QStringLiteral("Windows"), [](Workbook& b, const Args& a) {
            if (!a.empty() && vb::toLong(a.at(0)) != 1 && !a.at(0).isString()) vb::raise(vb::kSubscriptOutOfRange);
            return Variant(ObjectPtr(b.window));
        });
        t.prop(QStringLiteral("Parent"), [](Workbook& b, const Args&) { return b.app().self(); });
        t.prop(QStringLiteral("Application"), [](Workbook& b, const Args&) { return b.app().self(); });
        addThemeMembers(t);
        addTableStyleMembers(t);
        addDocumentPropertyMembers(t);
        addSharingMembers(t);
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Workbooks

const MemberTable<Workbooks>& Workbooks::members() {
    static const auto table = MemberTable<Workbooks>(QStringLiteral("Workbooks"))
        .prop(QStringLiteral("Count"), [](Workbooks& w, const Args&) { return Variant(int(w.app().workbooks.size())); })
        .method(QStringLiteral("Item"), [](Workbooks& w, const Args& a) {
            auto& books = w.app().workbooks;
            return automation::lookupItem(
                a.at(0), int(books.size()), [&](int i) { return books[i - 1]->self(); }, [&](int i) { return books[i - 1]->name; });
        })
        .defaultMember(QStringLiteral("Item"))
        .method(QStringLiteral("Open"), [](Workbooks& w, const Args& a) {
            if (!a.has(0, QStringLiteral("Filename"))) refuse();
            return w.app().open(textArg(a, 0, QStringLiteral("Filename")))->self();
        })
        .method(QStringLiteral("Add"), [](Workbooks& w, const Args&) { return w.app().addWorkbook()->self(); })
        .method(QStringLiteral("Close"), [](Workbooks& w, const Args&) {
            auto books = w.app().workbooks;
            for (auto& b : books) b->close();
            return Variant();
        })
        .prop(QStringLiteral("Parent"), [](Workbooks& w, const Args&) { return w.app().self(); })
        .prop(QStringLiteral("Application"), [](Workbooks& w, const Args&) { return w.app().self(); });
    return table;
}

}  // namespace excel
