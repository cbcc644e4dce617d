/*
 * Serves the CommandBars and TaskPanes collections from a fixed list of bar names and the
 * application's state. A bar's visibility is kept in the application's commandBars map under its
 * lower-case name, except "Print Preview", which reads and switches the print preview view of its
 * document's window. Task panes are addressed by a 0-based index into the application's taskPanes.
 * Each setter calls changed() on the application after storing the new state.
 */
#include "platform/word/CommandBars.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Preview.h"
#include "platform/word/Windows.h"

#include <QStringList>

namespace word {

using automation::MemberTable;

// The order is the numeric index of Item: Item(1) is "Standard" and Item(15) is "Menu Bar"; Count
// is the list's size.
const QStringList& commandBarNames() {
    static const QStringList names = {
        QStringLiteral("Standard"),    QStringLiteral("Formatting"),  QStringLiteral("Task Pane"),
        QStringLiteral("Print Preview"), QStringLiteral("Reviewing"), QStringLiteral("Tables and Borders"),
        QStringLiteral("Drawing"),     QStringLiteral("Header and Footer"), QStringLiteral("Outlining"),
        QStringLiteral("Mail Merge"),  QStringLiteral("Forms"),       QStringLiteral("Picture"),
        QStringLiteral("Reading Mode"), QStringLiteral("Web"),        QStringLiteral("Menu Bar"),
    };
    return names;
}

namespace {

bool isPrintPreview(const QString& name) { return name.compare(QLatin1String("Print Preview"), Qt::CaseInsensitive) == 0; }

// The document whose window the "Print Preview" bar follows.
Document* barDocument(CommandBar& b) {
    // A bar bound to no document follows the active document, which may be null.
    if (!b.doc) return b.app().activeDocument();
    b.doc->checkOpen();
    return b.doc.get();
}

// Whether a bar shows: "Print Preview" follows the document's window; the
// others are what the program set.
bool barVisible(CommandBar& b) {
    Application& a = b.app();
    const QString& name = b.name;
    if (isPrintPreview(name)) {
        Document* d = barDocument(b);
        // Without a document or a window the bar reads as hidden.
        return d && d->window && d->window->view.type == wd::PrintPreview;
    }
    // A bar that was never set is hidden.
    auto it = a.commandBars.find(name.toLower());
    return it != a.commandBars.end() && it->second;
}

}  // namespace

const MemberTable<CommandBars>& CommandBars::members() {
    static const auto table = MemberTable<CommandBars>(QStringLiteral("CommandBars"))
        .prop(QStringLiteral("Count"), [](CommandBars&, const Args&) { return Variant(int(commandBarNames().size())); })
        .method(QStringLiteral("Item"), [](CommandBars& c, const Args& a) {
            const Variant key = a.at(0, QStringLiteral("Index"));
            const QStringList& names = commandBarNames();
            // Names match ignoring case, and the bar takes the list's own spelling; an unknown
            // name raises kInvalidCall.
            if (key.isString()) {
                for (const QString& n : names)
                    if (n.compare(key.string(), Qt::CaseInsensitive) == 0) return automation::make<CommandBar>(c.session(), n, c.doc);
                vb::raise(vb::kInvalidCall);
            }
            const int i = vb::toLong(key);
            // Numeric indices run from 1 to Count.
            if (i < 1 || i > names.size()) vb::raise(vb::kInvalidCall);
            return automation::make<CommandBar>(c.session(), names.at(i - 1), c.doc);
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

const MemberTable<CommandBar>& CommandBar::members() {
    static const auto table = MemberTable<CommandBar>(QStringLiteral("CommandBar"))
        .prop(QStringLiteral("Name"), [](CommandBar& b, const Args&) { return Variant(b.name); })
        .setting(QStringLiteral("Visible"), [](CommandBar& b, const Args&) { return wordBool(barVisible(b)); },
                 [](CommandBar& b, const Args&, const Variant& v) {
                     const bool on = vb::toBool(v);
                     // If there is no document or window, nothing changes, but changed() is still
                     // called.
                     if (isPrintPreview(b.name)) {
                         // Showing the bar is the print preview; hiding it leaves it.
                         if (Document* d = barDocument(b); d && d->window) {
                             if (on) enterPrintPreview(*d->window);
                             else leavePrintPreview(*d->window);
                         }
                     } else {
                         // Stored under the lower-case name, so every spelling of a bar reaches
                         // the same entry.
                         b.app().commandBars[b.name.toLower()] = on;
                     }
                     b.app().changed();
                 })
        .prop(QStringLiteral("Enabled"), [](CommandBar&, const Args&) { return wordBool(true); });
    return table;
}

const MemberTable<TaskPanes>& TaskPanes::members() {
    static const auto table = MemberTable<TaskPanes>(QStringLiteral("TaskPanes"))
        .prop(QStringLiteral("Count"), [](TaskPanes& t, const Args&) { return Variant(int(t.app().taskPanes.size())); })
        .method(QStringLiteral("Item"), [](TaskPanes& t, const Args& a) {
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            // Task panes count from 0, unlike command bars; an index outside the list raises
            // missingMember.
            if (i < 0 || i >= int(t.app().taskPanes.size())) missingMember();
            return automation::make<TaskPane>(t.session(), i);
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

const MemberTable<TaskPane>& TaskPane::members() {
    static const auto table = MemberTable<TaskPane>(QStringLiteral("TaskPane"))
        .setting(QStringLiteral("Visible"), [](TaskPane& p, const Args&) { return wordBool(p.app().taskPanes[p.index]); },
                 [](TaskPane& p, const Args&, const Variant& v) {
                     // The index is not checked again here; only Item checked it when the pane
                     // object was made.
                     p.app().taskPanes[p.index] = vb::toBool(v);
                     p.app().changed();
                 });
    return table;
}

}  // namespace word
