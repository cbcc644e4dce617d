/*
 * Implements the emulated application: creating it on a machine, opening and adding workbooks,
 * tracking which one is active, and answering the active sheet, cell and selection from it. The
 * application owns its workbooks through shared pointers in `workbooks`, while `active_` is a raw
 * pointer into that list, so every path that removes workbooks (forget, end) also resets it.
 * members() builds, once, the table that maps scripting names to lambdas: validated settings,
 * document accessors, shortcuts forwarded to the active workbook or worksheet, Intersect, Union
 * and Quit. AutoRecover gets a smaller table of its own with validated Path and Time.
 */
#include "platform/excel/Application.h"
#include "platform/office/ApplicationMembers.h"

#include "platform/excel/Charts.h"

#include "platform/excel/Document.h"
#include "platform/excel/Range.h"
#include "platform/excel/Window.h"
#include "platform/excel/Workbook.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"

#include <QFile>
#include <QFileInfo>

namespace excel {

using automation::MemberTable;

Application::Application(SessionPtr s) : ExcelObject(std::move(s)) {}

Application::~Application() { office::endSession(session_); }

// The session is started first, then the AutoRecover object is attached to the same session and
// the user name is copied from the machine.
std::shared_ptr<Application> Application::create(machine::Machine& m) {
    auto app = office::startSession<Application>(m);
    app->autoRecover = std::make_shared<AutoRecover>(app->session());
    app->userName = m.userName();
    // When the machine reports no user name the folder falls back to "Usuario", so the path never
    // holds an empty segment.
    app->autoRecover->path =
        QStringLiteral("C:\\Users\\%1\\AppData\\Roaming\\Microsoft\\Excel").arg(m.userName().isEmpty() ? QStringLiteral("Usuario") : m.userName());
    return app;
}

void Application::activate(Workbook* book) {
    active_ = book;
}

// A workbook that is not in the list is ignored.
void Application::forget(Workbook* book) {
    auto it = std::find_if(workbooks.begin(), workbooks.end(), [&](const auto& b) { return b.get() == book; });
    if (it == workbooks.end()) return;
    // Holds a strong reference so erasing the entry does not destroy the workbook before this
    // function returns.
    auto keep = *it;
    workbooks.erase(it);
    // A closed active workbook passes activity to the last workbook in the list, or to none when
    // the list is now empty.
    if (active_ == book) active_ = workbooks.empty() ? nullptr : workbooks.back().get();
}

// Opening a file that is already open returns the open workbook instead of reading it again;
// otherwise the file is read into a new workbook that becomes active.
std::shared_ptr<Workbook> Application::open(const QString& windowsPath) {
    machine::Machine& m = *session_->machine;
    const QString real = m.realPath(windowsPath);
    const QFileInfo info(real);
    // A blank or whitespace-only path, or one that does not name an existing regular file, is
    // refused before anything is read.
    if (windowsPath.trimmed().isEmpty() || !info.isFile())
        refuse(QStringLiteral("No se encuentra '%1'. Compruebe la ortografía del nombre de archivo y si la ubicación es correcta.")
                   .arg(windowsPath));
    // For each open workbook the same-file check comes before the name check, so the same file
    // open under the same name is returned rather than refused. Unsaved workbooks (empty path)
    // skip the file check but can still clash by name: with "Libro1" open, opening a file named
    // "LIBRO1" is refused, because the comparison ignores case.
    for (const auto& b : workbooks) {
        if (!b->path.isEmpty() && m.realPath(b->fullName()) == info.absoluteFilePath()) {
            activate(b.get());
            changed();
            return b;
        }
        if (b->name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            refuse(QStringLiteral("No se puede abrir dos libros con el mismo nombre a la vez."));
    }
    QFile file(real);
    // The file can exist and still fail to open for reading; that is refused separately with the
    // path as the script wrote it.
    if (!file.open(QIODevice::ReadOnly)) refuse(QStringLiteral("No se puede obtener acceso a '%1'.").arg(windowsPath));
    const QByteArray bytes = file.readAll();
    auto book = std::make_shared<Workbook>(session_);
    book->window = std::make_shared<Window>(session_, book.get());
    readDocument(*book, bytes);
    // Name and folder are set after the document is read, from the host file's name and the
    // Windows form of its folder, and the new workbook starts as saved.
    book->name = info.fileName();
    book->path = m.windowsPath(info.absolutePath());
    book->saved = true;
    workbooks.push_back(book);
    activate(book.get());
    changed();
    return book;
}

std::shared_ptr<Workbook> Application::addWorkbook() {
    auto book = std::make_shared<Workbook>(session_);
    book->window = std::make_shared<Window>(session_, book.get());
    // The counter only grows, so numbers are not reused: after "Libro1" and "Libro2", closing both
    // and adding again gives "Libro3".
    book->name = QStringLiteral("Libro%1").arg(++untitled_);
    book->path.clear();
    // At least one sheet is always created, even if sheetsInNewWorkbook were below 1; the setter
    // already keeps it within 1..255.
    for (int i = 0; i < std::max(1, sheetsInNewWorkbook); ++i) book->addWorksheet(i);
    book->setActiveSheet(book->sheets().front());
    book->saved = true;
    workbooks.push_back(book);
    activate(book.get());
    changed();
    return book;
}

SheetBase* Application::activeSheet() const { return active_ ? active_->activeSheet() : nullptr; }

// The static_cast relies on every active sheet that is not a chart being a Worksheet.
Worksheet& Application::activeWorksheet() const {
    SheetBase* s = activeSheet();
    if (!s || s->isChart()) refuse(QStringLiteral("Error en el método Range del objeto _Global."));
    return *static_cast<Worksheet*>(s);
}

// Nothing when no sheet is active or a chart sheet is; otherwise a one-cell range at the sheet's
// active row and column.
Variant Application::activeCell() const {
    SheetBase* s = activeSheet();
    if (!s || s->isChart()) return Variant::nothing();
    auto* ws = static_cast<Worksheet*>(s);
    return ws->range(Area::cell(ws->activeRow, ws->activeCol));
}

// Order matters: a chart sheet answers its own object, then a selected object on a worksheet takes
// precedence over the selected cells.
Variant Application::selection() const {
    SheetBase* s = activeSheet();
    if (!s) return Variant::nothing();
    if (s->isChart()) return s->object();
    auto* ws = static_cast<Worksheet*>(s);
    if (!ws->selectedObject.isEmpty()) return ws->selectedObject;
    return ws->range(ws->selection);
}

QString Application::caption() const {
    return active_ ? active_->name + QStringLiteral(" - Microsoft Excel") : QStringLiteral("Microsoft Excel");
}

// Ending twice does nothing the second time, because the first call clears session_->alive before
// any other step.
void Application::end() {
    if (!session_->alive) return;
    session_->alive = false;
    // Works on a copy so each workbook stays alive while its sheets and window are detached, even
    // after the list is cleared below.
    auto books = workbooks;
    for (auto& b : books) {
        // Sheets and windows that scripts still hold lose their pointer to a workbook that may be
        // destroyed once these lists let go of it.
        for (SheetBase* s : b->sheets()) s->book = nullptr;
        if (b->window) b->window->book = nullptr;
    }
    workbooks.clear();
    active_ = nullptr;
    clipSheet.reset();
    visible = false;
    // onEnd runs last, after the application state has already been reset.
    if (onEnd) onEnd(*this);
}

namespace {

// Raises 1004 with a message when no workbook is open; otherwise returns the active one.
Workbook& activeBook(Application& a) {
    if (!a.activeWorkbook()) refuse(QStringLiteral("No hay ningún libro abierto."));
    return *a.activeWorkbook();
}

// Resolution order: a Range argument uses its own sheet; text with a sheet prefix uses that sheet
// of the active workbook; a single text matching a defined name uses the name's target sheet;
// anything else goes to the active worksheet.
Variant rangeShortcut(Application& a, const Args& args) {
    const auto& pos = args.positional();
    if (!pos.empty()) {
        // Range objects name their own sheet; "Hoja1!B9" names a sheet of the active workbook.
        if (auto* r = automation::as<Range>(pos[0])) return r->sheet->range(r->sheet->resolveRange(args));
        if (pos[0].isString()) {
            if (auto ref = parseReference(pos[0].string()); ref && !ref->sheet.isEmpty()) {
                SheetBase* s = activeBook(a).sheetNamed(ref->sheet);
                if (!s || s->isChart()) refuse(QStringLiteral("Error en el método Range del objeto _Global."));
                auto* ws = static_cast<Worksheet*>(s);
                return ws->range(ws->resolveRange(args));
            }
        }
    }
    // A defined name reaches the sheet it refers to.
    if (pos.size() == 1 && pos[0].isString() && a.activeWorkbook()) {
        // Defined names are looked up by their trimmed, upper-cased text, so " total " and "Total"
        // find the same entry.
        auto it = a.activeWorkbook()->names.find(pos[0].string().trimmed().toUpper());
        if (it != a.activeWorkbook()->names.end()) {
            // The first character of the stored reference text is dropped before parsing.
            auto ref = parseReference(it->second.second.mid(1));
            SheetBase* s = ref && !ref->sheet.isEmpty() ? a.activeWorkbook()->sheetNamed(ref->sheet) : nullptr;
            // A name without a sheet, with an unknown sheet or pointing at a chart falls through
            // to the active worksheet with the original arguments.
            if (s && !s->isChart()) return static_cast<Worksheet*>(s)->range(ref->area);
        }
    }
    Worksheet& ws = a.activeWorksheet();
    return ws.range(ws.resolveRange(args));
}

}  // namespace

const MemberTable<Application>& Application::members() {
    // The table is built only on the first call and then shared by every Application instance.
    static const MemberTable<Application> table = [] {
        MemberTable<Application> t(QStringLiteral("Application"));
        office::addApplicationMembers(t, QStringLiteral("Microsoft Excel"));
        t.prop(QStringLiteral("hWnd"), [](Application& a, const Args&) { return Variant(int(a.hwnd)); });
        // ---- settings ------------------------------------------------------
        office::addWindowMembers(
            t, [](bool b) { return Variant(b); },
            [](int s) {
                // Only the three window states are accepted; the callback only validates, any
                // other value is refused.
                if (s != xl::Maximized && s != xl::Minimized && s != xl::Normal) refuse();
            });
        t.setting(QStringLiteral("UserName"), [](Application& a, const Args&) { return Variant(a.userName); },
                  [](Application& a, const Args&, const Variant& v) {
                      const QString n = vb::toText(v);
                      if (n.isEmpty()) refuse(QStringLiteral("No se puede establecer la propiedad UserName de la clase Application."));
                      a.userName = n;
                  });
        t.setting(QStringLiteral("SheetsInNewWorkbook"), [](Application& a, const Args&) { return Variant(a.sheetsInNewWorkbook); },
                  [](Application& a, const Args&, const Variant& v) {
                      const int n = vb::toLong(v);
                      if (n < 1 || n > 255) refuse(QStringLiteral("No se puede establecer la propiedad SheetsInNewWorkbook de la clase Application."));
                      a.sheetsInNewWorkbook = n;
                  });
        // Each flag's setter calls changed() so the on-screen window can follow; t is captured by
        // reference and used only while the table is being built.
        auto flag = [&t](const char* name, bool Application::*field) {
            t.setting(QString::fromLatin1(name), [field](Application& a, const Args&) { return Variant(a.*field); },
                      [field](Application& a, const Args&, const Variant& v) {
                          a.*field = vb::toBool(v);
                          a.changed();
                      });
        };
        flag("DisplayFormulaBar", &Application::displayFormulaBar);
        flag("ShowDevTools", &Application::showDevTools);
        flag("DisplayRecentFiles", &Application::displayRecentFiles);
        flag("DisplayAlerts", &Application::displayAlerts);
        flag("ScreenUpdating", &Application::screenUpdating);
        t.setting(QStringLiteral("DisplayCommentIndicator"), [](Application& a, const Args&) { return Variant(a.displayCommentIndicator); },
                  [](Application& a, const Args&, const Variant& v) {
                      const int i = vb::toLong(v);
                      // Only -1, 0 and 1 are accepted as comment indicator values.
                      if (i != -1 && i != 0 && i != 1) refuse();
                      a.displayCommentIndicator = i;
                  });
        // Reading gives the mode number (1 copy, 2 cut) while a copy or cut is pending, and False
        // otherwise.
        t.setting(QStringLiteral("CutCopyMode"), [](Application& a, const Args&) { return a.cutCopyMode ? Variant(a.cutCopyMode) : Variant(false); },
                  [](Application& a, const Args&, const Variant& v) {
                      // Any value ends the copy mode; the copied range is forgotten.
                      (void)v;
                      a.cutCopyMode = 0;
                      a.clipSheet.reset();
                  });
        t.prop(QStringLiteral("AutoRecover"), [](Application& a, const Args&) { return Variant(ObjectPtr(a.autoRecover)); });
        t.prop(QStringLiteral("Left"), [](Application& a, const Args&) { return Variant(double(a.windowRect().x())); });
        t.prop(QStringLiteral("Top"), [](Application& a, const Args&) { return Variant(double(a.windowRect().y())); });
        t.prop(QStringLiteral("Width"), [](Application& a, const Args&) { return Variant(double(a.windowRect().width())); });
        t.prop(QStringLiteral("Height"), [](Application& a, const Args&) { return Variant(double(a.windowRect().height())); });
        // ---- documents ---------------------------------------------------------
        t.method(QStringLiteral("Workbooks"), [](Application& a, const Args& args) {
            return itemOrAll(automation::make<Workbooks>(a.session()), args);
        });
        t.method(QStringLiteral("Windows"), [](Application& a, const Args& args) {
            return itemOrAll(automation::make<Windows>(a.session()), args);
        });
        t.prop(QStringLiteral("ActiveWorkbook"), [](Application& a, const Args&) {
            return a.activeWorkbook() ? a.activeWorkbook()->self() : Variant::nothing();
        });
        t.prop(QStringLiteral("ActiveSheet"), [](Application& a, const Args&) {
            return a.activeSheet() ? a.activeSheet()->object() : Variant::nothing();
        });
        t.prop(QStringLiteral("ActiveChart"), [](Application& a, const Args&) { return activeChartOf(a.activeSheet()); });
        t.prop(QStringLiteral("ActiveWindow"), [](Application& a, const Args&) {
            return a.activeWorkbook() ? Variant(ObjectPtr(a.activeWorkbook()->window)) : Variant::nothing();
        });
        t.prop(QStringLiteral("ActiveCell"), [](Application& a, const Args&) { return a.activeCell(); });
        t.prop(QStringLiteral("Selection"), [](Application& a, const Args&) { return a.selection(); });
        t.method(QStringLiteral("Range"), [](Application& a, const Args& args) { return rangeShortcut(a, args); });
        // Cells, Rows and Columns are forwarded by name to the active worksheet; the name is
        // copied into a QString so each lambda keeps its own.
        for (const char* name : {"Cells", "Rows", "Columns"}) {
            const QString member = QString::fromLatin1(name);
            t.method(member, [member](Application& a, const Args& args) {
                Worksheet& ws = a.activeWorksheet();
                return ws.invoke(member, CallKind::Method, args);
            });
        }
        // Sheets, Worksheets and Charts are forwarded by name to the active workbook, which must
        // exist.
        for (const char* name : {"Sheets", "Worksheets", "Charts"}) {
            const QString member = QString::fromLatin1(name);
            t.method(member, [member](Application& a, const Args& args) {
                return activeBook(a).invoke(member, CallKind::Method, args);
            });
        }
        // Fewer than two arguments raise 450, and a first argument that is not a Range is a type
        // mismatch. The loop stops once the common area is empty, so later arguments are not
        // checked: A1:C3 with B2:D4 gives B2:C3, adding E5 then gives no overlap and Nothing.
        t.method(QStringLiteral("Intersect"), [](Application& a, const Args& args) {
            const auto& pos = args.positional();
            if (pos.size() < 2) vb::raise(450);
            Range* first = automation::as<Range>(pos[0]);
            if (!first) vb::raise(vb::kTypeMismatch);
            std::optional<Area> common = first->area;
            for (std::size_t i = 1; i < pos.size() && common; ++i) {
                Range* r = automation::as<Range>(pos[i]);
                if (!r) vb::raise(vb::kTypeMismatch);
                if (r->sheet != first->sheet) refuse(QStringLiteral("Error en el método Intersect de la clase Application."));
                common = common->intersected(r->area);
            }
            if (!common) return Variant::nothing();
            return first->sheet->range(*common);
        });
        // The bounding rectangle must hold exactly as many cells as the areas together. A1:A2 with
        // B1:B2 gives A1:B2 (4 = 2 + 2); A1 with C1 gives A1:C1 (3 ≠ 2) and is refused. Overlaps
        // are refused too: A1:B2 twice gives 4 ≠ 8.
        t.method(QStringLiteral("Union"), [](Application&, const Args& args) {
            // Only blocks that together form one rectangle can be joined here.
            const auto& pos = args.positional();
            if (pos.size() < 2) vb::raise(450);
            Range* first = automation::as<Range>(pos[0]);
            if (!first) vb::raise(vb::kTypeMismatch);
            Area all = first->area;
            qint64 cells = all.count();
            for (std::size_t i = 1; i < pos.size(); ++i) {
                Range* r = automation::as<Range>(pos[i]);
                if (!r || r->sheet != first->sheet) refuse();
                all = all.united(r->area);
                cells += r->area.count();
            }
            if (all.count() != cells) refuse(QStringLiteral("La unión de áreas separadas no está disponible."));
            return first->sheet->range(all);
        });
        t.method(QStringLiteral("Transpose"), [](Application&, const Args& args) {
            // A missing Arg1, positional or named, raises 449.
            if (!args.has(0, QStringLiteral("Arg1"))) vb::raise(449);
            return transposeValues(args.at(0, QStringLiteral("Arg1")));
        });
        // Calculate accepts any arguments and does nothing.
        t.method(QStringLiteral("Calculate"), [](Application&, const Args&) { return Variant(); });
        t.method(QStringLiteral("Quit"), [](Application& a, const Args&) {
            a.end();
            return Variant();
        });
        return t;
    }();
    return table;
}

// Enabled takes any Boolean; Path must hold more than whitespace, and Time must be 1..120.
const MemberTable<AutoRecover>& AutoRecover::members() {
    static const auto table = MemberTable<AutoRecover>(QStringLiteral("AutoRecover"))
        .setting(QStringLiteral("Enabled"), [](AutoRecover& r, const Args&) { return Variant(r.enabled); },
                 [](AutoRecover& r, const Args&, const Variant& v) { r.enabled = vb::toBool(v); })
        .setting(QStringLiteral("Path"), [](AutoRecover& r, const Args&) { return Variant(r.path); },
                 [](AutoRecover& r, const Args&, const Variant& v) {
                     const QString p = vb::toText(v);
                     if (p.trimmed().isEmpty()) refuse(QStringLiteral("No se puede establecer la propiedad Path de la clase AutoRecover."));
                     r.path = p;
                 })
        .setting(QStringLiteral("Time"), [](AutoRecover& r, const Args&) { return Variant(r.time); },
                 [](AutoRecover& r, const Args&, const Variant& v) {
                     const int t = vb::toLong(v);
                     if (t < 1 || t > 120) refuse(QStringLiteral("No se puede establecer la propiedad Time de la clase AutoRecover."));
                     r.time = t;
                 });
    return table;
}

}  // namespace excel
