/*
 * Puts a document's window into print preview and takes it out again, and shrinks a document by
 * one page through its main text's font sizes. Entering remembers the view it left so that leaving
 * can restore it. fitToPages keeps each character's format and size, then rebuilds the formats at
 * a smaller factor at each step until the layout loses a page. If no step loses a page, it puts
 * everything back and fails. addPreviewMembers wires these into the Document and Application
 * member tables.
 */
#include "platform/word/Preview.h"

#include "platform/word/Application.h"
#include "platform/word/Background.h"
#include "platform/word/CommandBars.h"
#include "platform/word/Constants.h"
#include "platform/word/Document.h"
#include "platform/word/Layout.h"
#include "platform/word/Windows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace word {

using automation::MemberTable;

namespace {

// Shrinking reduces every font size of the main text by this share of its
// size at each step (sizes go in half points, never below one point), at
// most down to half the sizes.
constexpr double kShrinkStep = 0.025;
// Twenty steps of 0.025 reach a factor of 0.5, which is half the original sizes.
constexpr int kShrinkSteps = 20;
constexpr double kSmallestSize = 1;

// Rounds to the nearest half point with a floor of one point, so 11 at a factor of 0.975 is
// 10.725, which doubles to 21.45, rounds to 21, and gives 10.5.
double inHalfPoints(double size) { return std::max(kSmallestSize, std::round(size * 2) / 2); }

Window& windowOf(Document& d) {
    d.checkOpen();
    if (!d.window) fail(kCommandFailed, QStringLiteral("El documento no tiene ventana."));
    return *d.window;
}

}  // namespace

void enterPrintPreview(Window& w) {
    if (w.view.type == wd::PrintPreview) return;
    // The preview always shows the main document, so any header or footer seek is left first.
    if (w.view.seekView != wd::SeekMainDocument) w.seek(wd::SeekMainDocument);
    w.viewBeforePreview = w.view.type;
    w.view.type = wd::PrintPreview;
}

void leavePrintPreview(Window& w) {
    if (w.view.type != wd::PrintPreview) return;
    // A remembered view that is itself print preview falls back to print view, so leaving always
    // changes the view.
    w.view.type = w.viewBeforePreview == wd::PrintPreview ? int(wd::PrintView) : w.viewBeforePreview;
}

void fitToPages(Document& d) {
    d.checkEditable();
    TextDocument& c = d.content;
    Story& s = *c.main();
    // A one-page document cannot lose a page, so it goes straight to the failure below.
    const int before = c.layout().pageCount;
    const bool wasSaved = d.saved();
    if (before > 1) {
        const int n = s.length();
        std::vector<std::uint32_t> kept(n);
        std::vector<double> sizes(n);
        for (int i = 0; i < n; ++i) {
            kept[i] = s.charFormat(i);
            sizes[i] = c.fontAt(s, i).number(FontSize);
        }
        // Every step starts from the kept formats and sizes, not from the previous step's result,
        // so rounding does not build up from one step to the next.
        for (int step = 1; step <= kShrinkSteps; ++step) {
            const double factor = 1 - step * kShrinkStep;
            for (int i = 0; i < n; ++i) {
                CharProps p = c.charFormats.at(kept[i]);
                p.put(FontSize, inHalfPoints(sizes[i] * factor));
                s.setCharFormat(i, c.charFormats.intern(p));
            }
            // Touching the story and the content makes the next layout read measure the new sizes;
            // the first step with fewer pages keeps its sizes.
            s.touch();
            c.touch();
            if (c.layout().pageCount < before) {
                d.app().changed();
                return;
            }
        }
        // No factor down to 0.5 lost a page, so the original formats go back. The saved flag is
        // restored because the trial edits cleared it.
        for (int i = 0; i < n; ++i) s.setCharFormat(i, kept[i]);
        s.touch();
        c.touch();
        if (wasSaved) d.setSaved(true);
    }
    fail(kCommandFailed, QStringLiteral("Word no puede reducir el documento en una página."));
}

void addPreviewMembers(MemberTable<Document>& t) {
    t.prop(QStringLiteral("Background"), [](Document& d, const Args&) {
        d.checkOpen();
        return makeBackground(d.shared());
    });
    t.method(QStringLiteral("CommandBars"), [](Document& d, const Args& a) {
        d.checkOpen();
        return collectionOrItem(automation::make<CommandBars>(d.session(), d.shared()), a);
    });
    t.method(QStringLiteral("PrintPreview"), [](Document& d, const Args&) {
        enterPrintPreview(windowOf(d));
        d.app().changed();
        return Variant();
    });
    t.method(QStringLiteral("ClosePrintPreview"), [](Document& d, const Args&) {
        leavePrintPreview(windowOf(d));
        d.app().changed();
        return Variant();
    });
    t.change(QStringLiteral("FitToPages"), [](Document& d, const Args&) {
        fitToPages(d);
        return Variant();
    });
}

void addPreviewMembers(MemberTable<Application>& t) {
    t.setting(QStringLiteral("PrintPreview"),
              [](Application& a, const Args&) {
                  const Document& d = a.requireActive();
                  return wordBool(d.window && d.window->view.type == wd::PrintPreview);
              },
              [](Application& a, const Args&, const Variant& v) {
                  Window& w = windowOf(a.requireActive());
                  if (vb::toBool(v)) enterPrintPreview(w);
                  else leavePrintPreview(w);
                  a.changed();
              });
}

}  // namespace word
