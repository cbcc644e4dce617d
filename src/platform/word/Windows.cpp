#include "platform/word/Windows.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Layout.h"
#include "platform/word/Preview.h"
#include "platform/word/Sections.h"
#include "platform/word/Selection.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

namespace {
// View settings of the user's word processor, by their value names.
const QString kShowAll = QStringLiteral("ShowAll");
const QString kBalloonLines = QStringLiteral("RevisionsBalloonShowConnectingLines");
const QString kBalloonSide = QStringLiteral("RevisionsBalloonSide");
}  // namespace

bool hiddenTextShown(const Document& doc) {
    if (!doc.window) return false;
    return doc.window->view.showHiddenText || doc.app().settings().flag(kShowAll, false);
}

Window::Window(SessionPtr s, Document* d) : WordObject(std::move(s)), doc(d) {}

Document& Window::document() const {
    if (!doc) objectDeleted();
    return *doc;
}

QString Window::caption() const { return doc ? doc->name : QString(); }

void Window::seek(int seekView) {
    Document& d = document();
    TextDocument& c = d.content;
    Selection& sel = *selection;
    if (seekView == wd::SeekMainDocument) {
        if (sel.target.story != c.main()) {
            const int s = mainSelection ? mainSelection->start : 0, e = mainSelection ? mainSelection->end : 0;
            sel.target.moveTo(c.main(), s, e);
            sel.startActive = false;
        }
        view.seekView = seekView;
        return;
    }
    if (view.type != wd::PrintView)
        fail(kDocumentProtected, QStringLiteral("Este método o propiedad no está disponible porque la vista no es Diseño de impresión."));
    if (seekView < 0 || seekView > wd::SeekCurrentPageFooter) outOfRange();
    if (seekView == wd::SeekFootnotes || seekView == wd::SeekEndnotes)
        fail(kCommandFailed, QStringLiteral("No hay notas en este documento."));
    if (sel.target.story == c.main()) mainSelection = c.main()->track(sel.target.start(), sel.target.end());
    const int at = mainSelection ? mainSelection->start : 0;
    const int section = c.sectionAt(at);
    bool footer = false;
    int kind = 1;
    switch (seekView) {
    case wd::SeekPrimaryHeader: kind = 1; break;
    case wd::SeekFirstPageHeader: kind = 2; break;
    case wd::SeekEvenPagesHeader: kind = 3; break;
    case wd::SeekPrimaryFooter: footer = true; kind = 1; break;
    case wd::SeekFirstPageFooter: footer = true; kind = 2; break;
    case wd::SeekEvenPagesFooter: footer = true; kind = 3; break;
    default: {
        // The header or footer of the page the selection is on.
        footer = seekView == wd::SeekCurrentPageFooter;
        kind = headerFooterKindOn(c, section, c.layout().pageOf(at));
        break;
    }
    }
    StoryPtr story = c.headerFooter(section, footer, kind);
    sel.target.moveTo(story, 0, 0);
    sel.startActive = false;
    view.seekView = seekView;
}

const MemberTable<Window>& Window::members() {
    static const MemberTable<Window> table = [] {
        MemberTable<Window> t(QStringLiteral("Window"));
        auto shared = [](Window& w) { return std::static_pointer_cast<Window>(w.shared_from_this()); };
        t.prop(QStringLiteral("Caption"), [](Window& w, const Args&) { return Variant(w.document().name); });
        t.defaultMember(QStringLiteral("Caption"));
        t.prop(QStringLiteral("Document"), [](Window& w, const Args&) { return w.document().self(); });
        t.prop(QStringLiteral("Selection"), [](Window& w, const Args&) {
            w.document();
            return Variant(ObjectPtr(w.selection));
        });
        t.method(QStringLiteral("Activate"), [](Window& w, const Args&) {
            Document& d = w.document();
            d.app().activate(&d);
            d.app().changed();
            return Variant();
        });
        t.method(QStringLiteral("Close"), [](Window& w, const Args& a) {
            Document& d = w.document();
            return d.self().call(QStringLiteral("Close"), a.at(0, QStringLiteral("SaveChanges")));
        });
        t.prop(QStringLiteral("Index"), [](Window& w, const Args&) {
            Document& d = w.document();
            const auto& docs = d.app().documents;
            for (std::size_t i = 0; i < docs.size(); ++i)
                if (docs[i].get() == &d) return Variant(int(i) + 1);
            return Variant(0);
        });
        t.prop(QStringLiteral("View"), [shared](Window& w, const Args&) {
            w.document();
            return automation::make<View>(w.session(), shared(w));
        });
        t.prop(QStringLiteral("ActivePane"), [shared](Window& w, const Args&) {
            w.document();
            return automation::make<Pane>(w.session(), shared(w), w.activePane);
        });
        t.method(QStringLiteral("Panes"), [shared](Window& w, const Args& a) {
            w.document();
            return collectionOrItem(automation::make<Panes>(w.session(), shared(w)), a);
        });
        t.setting(QStringLiteral("Split"), [](Window& w, const Args&) { return wordBool(w.split); },
                  [](Window& w, const Args&, const Variant& v) {
                      w.document();
                      w.split = vb::toBool(v);
                      w.splitVertical = w.split ? 50 : 0;
                      w.activePane = 1;
                      w.document().app().changed();
                  });
        t.setting(QStringLiteral("SplitVertical"), [](Window& w, const Args&) { return Variant(w.splitVertical); },
                  [](Window& w, const Args&, const Variant& v) {
                      w.document();
                      const int p = vb::toLong(v);
                      if (p < 0 || p > 100) outOfRange();
                      w.split = p > 0 && p < 100;
                      w.splitVertical = w.split ? p : 0;
                      if (!w.split) w.activePane = 1;
                      w.document().app().changed();
                  });
        t.setting(QStringLiteral("DocumentMap"), [](Window& w, const Args&) {
                   w.document();
                   return wordBool(w.documentMap);
               },
               [](Window& w, const Args&, const Variant& v) {
                   w.document();
                   w.documentMap = vb::toBool(v);
                   w.document().app().changed();
               });
        t.setting(QStringLiteral("VerticalPercentScrolled"), [](Window& w, const Args&) { return Variant(int(w.verticalPercentScrolled)); },
                  [](Window& w, const Args&, const Variant& v) { w.verticalPercentScrolled = std::clamp(double(vb::toLong(v)), 0.0, 100.0); });
        t.setting(QStringLiteral("WindowState"), [](Window& w, const Args&) { return Variant(w.document().app().windowState); },
                  [](Window& w, const Args&, const Variant& v) {
                      const int s = vb::toLong(v);
                      if (s < 0 || s > 2) outOfRange();
                      w.document().app().windowState = s;
                      w.document().app().changed();
                  });
        t.prop(QStringLiteral("Application"), [](Window& w, const Args&) { return w.app().self(); });
        return t;
    }();
    return table;
}

const MemberTable<Windows>& Windows::members() {
    static const auto table = MemberTable<Windows>(QStringLiteral("Windows"))
        .prop(QStringLiteral("Count"), [](Windows& w, const Args&) { return Variant(int(w.app().documents.size())); })
        .method(QStringLiteral("Item"), [](Windows& w, const Args& a) {
            auto& docs = w.app().documents;
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(docs.size()), [&](int i) { return Variant(ObjectPtr(docs[i - 1]->window)); },
                [&](int i) { return docs[i - 1]->name; });
        })
        .defaultMember(QStringLiteral("Item"))
        .prop(QStringLiteral("Application"), [](Windows& w, const Args&) { return w.app().self(); });
    return table;
}

const MemberTable<Panes>& Panes::members() {
    static const auto table = MemberTable<Panes>(QStringLiteral("Panes"))
        .prop(QStringLiteral("Count"), [](Panes& p, const Args&) {
            p.window->document();
            return Variant(p.window->split ? 2 : 1);
        })
        .method(QStringLiteral("Item"), [](Panes& p, const Args& a) {
            p.window->document();
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > (p.window->split ? 2 : 1)) missingMember();
            return automation::make<Pane>(p.session(), p.window, i);
        })
        .defaultMember(QStringLiteral("Item"))
        .method(QStringLiteral("Add"), [](Panes& p, const Args& a) {
            p.window->document();
            p.window->split = true;
            p.window->splitVertical = a.has(0, QStringLiteral("SplitVertical")) ? std::clamp(int(vb::toLong(a.at(0, QStringLiteral("SplitVertical")))), 1, 99) : 50;
            p.window->document().app().changed();
            return automation::make<Pane>(p.session(), p.window, 2);
        });
    return table;
}

const MemberTable<Pane>& Pane::members() {
    static const auto table = MemberTable<Pane>(QStringLiteral("Pane"))
        .prop(QStringLiteral("View"), [](Pane& p, const Args&) {
            p.window->document();
            return automation::make<View>(p.session(), p.window);
        })
        .prop(QStringLiteral("Zoom"), [](Pane& p, const Args&) { return automation::make<Zoom>(p.session(), p.window); })
        .prop(QStringLiteral("Selection"), [](Pane& p, const Args&) {
            p.window->document();
            return Variant(ObjectPtr(p.window->selection));
        })
        .prop(QStringLiteral("Document"), [](Pane& p, const Args&) { return p.window->document().self(); })
        .prop(QStringLiteral("Index"), [](Pane& p, const Args&) { return Variant(p.index); })
        .setting(QStringLiteral("VerticalPercentScrolled"), [](Pane& p, const Args&) {
                  p.window->document();
                  return Variant(int(p.window->verticalPercentScrolled));
              },
              [](Pane& p, const Args&, const Variant& v) {
                  p.window->document();
                  const int pct = vb::toLong(v);
                  if (pct < 0 || pct > 100) outOfRange();
                  p.window->verticalPercentScrolled = pct;
                  p.window->document().app().changed();
              })
        .method(QStringLiteral("Pages"), [](Pane& p, const Args& a) {
            p.window->document();
            Variant pages = automation::make<Pages>(p.session(), p.window);
            return collectionOrItem(pages, a);
        })
        .method(QStringLiteral("Activate"), [](Pane& p, const Args&) {
            p.window->document();
            p.window->activePane = p.index;
            return Variant();
        })
        .method(QStringLiteral("Close"), [](Pane& p, const Args&) {
            p.window->document();
            p.window->split = false;
            p.window->splitVertical = 0;
            p.window->activePane = 1;
            p.window->document().app().changed();
            return Variant();
        });
    return table;
}

const MemberTable<Pages>& Pages::members() {
    static const auto table = MemberTable<Pages>(QStringLiteral("Pages"))
        .prop(QStringLiteral("Count"), [](Pages& p, const Args&) { return Variant(p.window->document().content.layout().pageCount); })
        .method(QStringLiteral("Item"), [](Pages& p, const Args& a) {
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > p.window->document().content.layout().pageCount) missingMember();
            return Variant(i);
        });
    return table;
}

const MemberTable<View>& View::members() {
    static const MemberTable<View> table = [] {
        MemberTable<View> t(QStringLiteral("View"));
        t.setting(QStringLiteral("Type"), [](View& v, const Args&) { return Variant(v.window->view.type); },
                  [](View& v, const Args&, const Variant& x) {
                      v.window->document();
                      const int type = vb::toLong(x);
                      if (type < wd::NormalView || type > wd::ReadingView) outOfRange();
                      if (type == wd::PrintPreview) {
                          enterPrintPreview(*v.window);
                      } else {
                          if (type != wd::PrintView && v.window->view.seekView != 0) v.window->seek(0);
                          v.window->view.type = type;
                      }
                      v.window->document().app().changed();
                  });
        t.defaultMember(QStringLiteral("Type"));
        t.setting(QStringLiteral("ReadingLayout"), [](View& v, const Args&) { return wordBool(v.window->view.type == wd::ReadingView); },
                  [](View& v, const Args&, const Variant& x) {
                      v.window->document();
                      v.window->view.type = vb::toBool(x) ? wd::ReadingView : wd::PrintView;
                      v.window->document().app().changed();
                  });
        t.prop(QStringLiteral("Zoom"), [](View& v, const Args&) { return automation::make<Zoom>(v.session(), v.window); });
        t.setting(QStringLiteral("ShowAll"), [](View& v, const Args&) { return wordBool(v.app().settings().flag(kShowAll, false)); },
                  [](View& v, const Args&, const Variant& x) {
                      v.window->document();
                      v.app().settings().setFlag(kShowAll, vb::toBool(x));
                      v.app().changed();
                  });
        t.setting(QStringLiteral("ShowHiddenText"), [](View& v, const Args&) { return wordBool(v.window->view.showHiddenText); },
                  [](View& v, const Args&, const Variant& x) {
                      v.window->view.showHiddenText = vb::toBool(x);
                      v.app().changed();
                  });
        t.setting(QStringLiteral("SeekView"), [](View& v, const Args&) { return Variant(v.window->view.seekView); },
                  [](View& v, const Args&, const Variant& x) {
                      v.window->seek(vb::toLong(x));
                      v.app().changed();
                  });
        t.setting(QStringLiteral("ShowXMLMarkup"), [](View& v, const Args&) { return wordBool(v.window->view.showXMLMarkup); },
                  [](View& v, const Args&, const Variant& x) {
                      v.window->view.showXMLMarkup = vb::toBool(x);
                      v.app().changed();
                  });
        t.setting(QStringLiteral("FullScreen"), [](View& v, const Args&) { return wordBool(v.window->view.fullScreen); },
                  [](View& v, const Args&, const Variant& x) { v.window->view.fullScreen = vb::toBool(x); });
        t.setting(QStringLiteral("Draft"), [](View& v, const Args&) { return wordBool(v.window->view.draft); },
                  [](View& v, const Args&, const Variant& x) { v.window->view.draft = vb::toBool(x); });
        t.setting(QStringLiteral("RevisionsBalloonShowConnectingLines"),
                  [](View& v, const Args&) { return wordBool(v.app().settings().flag(kBalloonLines, false)); },
                  [](View& v, const Args&, const Variant& x) { v.app().settings().setFlag(kBalloonLines, vb::toBool(x)); });
        t.setting(QStringLiteral("RevisionsBalloonSide"),
                  [](View& v, const Args&) { return Variant(int(v.app().settings().number(kBalloonSide).value_or(1))); },
                  [](View& v, const Args&, const Variant& x) {
                      const int side = vb::toLong(x);
                      if (side != 0 && side != 1) outOfRange();
                      v.app().settings().setNumber(kBalloonSide, std::uint32_t(side));
                  });
        t.prop(QStringLiteral("Application"), [](View& v, const Args&) { return v.app().self(); });
        return t;
    }();
    return table;
}

const MemberTable<WordBasic>& WordBasic::members() {
    static const auto table = MemberTable<WordBasic>(QStringLiteral("WordBasic"))
        .method(QStringLiteral("ViewFooterOnly"), [](WordBasic& w, const Args&) {
            // Opens the footer of the selection's section, in print layout.
            Document& d = w.app().requireActive();
            d.window->view.type = wd::PrintView;
            d.window->seek(wd::SeekCurrentPageFooter);
            w.app().changed();
            return Variant();
        })
        .method(QStringLiteral("ViewHeaderOnly"), [](WordBasic& w, const Args&) {
            Document& d = w.app().requireActive();
            d.window->view.type = wd::PrintView;
            d.window->seek(wd::SeekCurrentPageHeader);
            w.app().changed();
            return Variant();
        });
    return table;
}

const MemberTable<Zoom>& Zoom::members() {
    static const auto table = MemberTable<Zoom>(QStringLiteral("Zoom"))
        .setting(QStringLiteral("Percentage"), [](Zoom& z, const Args&) {
                  z.window->document();
                  return Variant(z.window->view.zoom);
              },
              [](Zoom& z, const Args&, const Variant& v) {
                  z.window->document();
                  const int p = vb::toLong(v);
                  if (p < 10 || p > 500) outOfRange();
                  z.window->view.zoom = p;
                  z.window->document().app().changed();
              })
        .defaultMember(QStringLiteral("Percentage"));
    return table;
}

}  // namespace word
