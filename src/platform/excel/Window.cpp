#include "platform/excel/Window.h"

#include "platform/excel/Application.h"
#include "platform/excel/Panes.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

namespace excel {

using automation::MemberTable;

Workbook& Window::workbook() const {
    if (!book) refuse();
    return *book;
}

namespace {

SheetView& viewOf(Window& w) {
    SheetBase* s = w.workbook().activeSheet();
    if (!s) refuse();
    return s->view;
}

}  // namespace

Workbook* Window::owningWorkbook() {
    return book;
}

const MemberTable<Window>& Window::members() {
    static const MemberTable<Window> table = [] {
        MemberTable<Window> t(QStringLiteral("Window"));
        t.prop(QStringLiteral("Zoom"), [](Window& w, const Args&) { return Variant(viewOf(w).zoom); },
               [](Window& w, const Args&, const Variant& v) {
                   const int z = vb::toLong(v);
                   if (z < 10 || z > 400) refuse(QStringLiteral("No se puede establecer la propiedad Zoom de la clase Window."));
                   viewOf(w).zoom = z;
               });
        auto flag = [&t](const char* name, bool SheetView::*field) {
            t.prop(QString::fromLatin1(name), [field](Window& w, const Args&) { return Variant(viewOf(w).*field); },
                   [field](Window& w, const Args&, const Variant& v) {
                       viewOf(w).*field = vb::toBool(v);
                   });
        };
        flag("DisplayFormulas", &SheetView::displayFormulas);
        flag("DisplayGridlines", &SheetView::displayGridlines);
        flag("DisplayHeadings", &SheetView::displayHeadings);
        flag("FreezePanes", &SheetView::freezePanes);
        t.prop(QStringLiteral("Split"), [](Window& w, const Args&) { return Variant(viewOf(w).split); },
               [](Window& w, const Args&, const Variant& v) {
                   SheetView& view = viewOf(w);
                   // A new split goes above and left of the active cell.
                   if (!vb::toBool(v)) {
                       splitPanes(view, 0, 0);
                   } else if (!view.split) {
                       auto* ws = dynamic_cast<Worksheet*>(w.workbook().activeSheet());
                       splitAtCell(view, ws ? ws->activeRow : 1, ws ? ws->activeCol : 1, w.visibleRows, w.visibleColumns);
                   }
               });
        t.prop(QStringLiteral("SplitRow"), [](Window& w, const Args&) { return Variant(viewOf(w).splitRow); },
               [](Window& w, const Args&, const Variant& v) {
                   SheetView& view = viewOf(w);
                   splitPanes(view, std::max(0, int(vb::toLong(v))), view.splitColumn);
               });
        t.prop(QStringLiteral("SplitColumn"), [](Window& w, const Args&) { return Variant(viewOf(w).splitColumn); },
               [](Window& w, const Args&, const Variant& v) {
                   SheetView& view = viewOf(w);
                   splitPanes(view, view.splitRow, std::max(0, int(vb::toLong(v))));
               });
        t.prop(QStringLiteral("ScrollRow"), [](Window& w, const Args&) { return Variant(viewOf(w).scrollRow); },
               [](Window& w, const Args&, const Variant& v) {
                   const int r = vb::toLong(v);
                   if (r < 1 || r > kMaxRows) refuse();
                   viewOf(w).scrollRow = r;
               });
        t.prop(QStringLiteral("ScrollColumn"), [](Window& w, const Args&) { return Variant(viewOf(w).scrollColumn); },
               [](Window& w, const Args&, const Variant& v) {
                   const int c = vb::toLong(v);
                   if (c < 1 || c > kMaxColumns) refuse();
                   viewOf(w).scrollColumn = c;
               });
        t.method(QStringLiteral("Panes"), [](Window& w, const Args& a) {
            const SheetView& view = viewOf(w);
            const int count = !view.split ? 1 : (view.splitRow > 0 && view.splitColumn > 0) ? 4 : 2;
            if (a.empty()) vb::raise(vb::kMemberNotSupported);
            const int i = vb::toLong(a.at(0));
            if (i < 1 || i > count) vb::raise(vb::kSubscriptOutOfRange);
            return automation::make<Pane>(w.session(), w.shared_from_this(), i);
        });
        // How the window shows on screen is no part of the workbook.
        t.setting(QStringLiteral("WindowState"), [](Window& w, const Args&) { return Variant(w.windowState); },
                  [](Window& w, const Args&, const Variant& v) { w.windowState = vb::toLong(v); });
        t.setting(QStringLiteral("Visible"), [](Window& w, const Args&) { return Variant(w.visible); },
                  [](Window& w, const Args&, const Variant& v) { w.visible = vb::toBool(v); });
        t.prop(QStringLiteral("Caption"), [](Window& w, const Args&) { return Variant(w.workbook().name); });
        t.prop(QStringLiteral("ActiveSheet"), [](Window& w, const Args&) {
            SheetBase* s = w.workbook().activeSheet();
            return s ? s->object() : Variant::nothing();
        });
        t.prop(QStringLiteral("ActiveCell"), [](Window& w, const Args&) {
            SheetBase* s = w.workbook().activeSheet();
            if (!s || s->isChart()) return Variant::nothing();
            auto* ws = static_cast<Worksheet*>(s);
            return ws->range(Area::cell(ws->activeRow, ws->activeCol));
        });
        t.prop(QStringLiteral("RangeSelection"), [](Window& w, const Args&) {
            SheetBase* s = w.workbook().activeSheet();
            if (!s || s->isChart()) return Variant::nothing();
            auto* ws = static_cast<Worksheet*>(s);
            return ws->range(ws->selection);
        });
        t.prop(QStringLiteral("Selection"), [](Window& w, const Args&) {
            SheetBase* s = w.workbook().activeSheet();
            if (!s) return Variant::nothing();
            if (s->isChart()) return s->object();
            auto* ws = static_cast<Worksheet*>(s);
            if (!ws->selectedObject.isEmpty()) return ws->selectedObject;
            return ws->range(ws->selection);
        });
        t.prop(QStringLiteral("SelectedSheets"), [](Window& w, const Args& a) {
            return itemOrAll(automation::make<SheetsCollection>(w.session(), w.workbook().shared(), SheetsCollection::Kind::Selected), a);
        });
        t.method(QStringLiteral("Activate"), [](Window& w, const Args&) {
            w.app().activate(&w.workbook());
            w.app().changed();
            return Variant();
        });
        t.prop(QStringLiteral("Parent"), [](Window& w, const Args&) { return w.workbook().self(); });
        t.prop(QStringLiteral("Application"), [](Window& w, const Args&) { return w.app().self(); });
        addScrollMembers(t);
        return t;
    }();
    return table;
}

Workbook* Pane::owningWorkbook() {
    return std::static_pointer_cast<Window>(window_)->book;
}

const MemberTable<Pane>& Pane::members() {
    static const MemberTable<Pane> table = [] {
        MemberTable<Pane> t(QStringLiteral("Pane"));
        // The last pane scrolls with the window; the ones above (left of)
        // the split show the sheet from the top (Panes.h).
        t.prop(QStringLiteral("ScrollRow"),
               [](Pane& p, const Args&) {
                   auto& w = *std::static_pointer_cast<Window>(p.window_);
                   return Variant(paneScrollRow(viewOf(w), p.index_));
               },
               [](Pane& p, const Args&, const Variant& v) {
                   auto& w = *std::static_pointer_cast<Window>(p.window_);
                   viewOf(w).scrollRow = std::max(1, int(vb::toLong(v)));
               });
        t.prop(QStringLiteral("ScrollColumn"), [](Pane& p, const Args&) {
            auto& w = *std::static_pointer_cast<Window>(p.window_);
            return Variant(paneScrollColumn(viewOf(w), p.index_));
        });
        t.prop(QStringLiteral("Index"), [](Pane& p, const Args&) { return Variant(p.index_); });
        return t;
    }();
    return table;
}

const MemberTable<Windows>& Windows::members() {
    static const auto table = MemberTable<Windows>(QStringLiteral("Windows"))
        .prop(QStringLiteral("Count"), [](Windows& w, const Args&) { return Variant(int(w.app().workbooks.size())); })
        .method(QStringLiteral("Item"), [](Windows& w, const Args& a) {
            auto& books = w.app().workbooks;
            return automation::lookupItem(
                a.at(0), int(books.size()), [&](int i) { return Variant(ObjectPtr(books[i - 1]->window)); },
                [&](int i) { return books[i - 1]->name; });
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

}  // namespace excel
