#pragma once
// The word processor's main window on screen: a read-only view of the
// active document as pages (PageCanvas.h, PageDrawing.h): each page a sheet
// of its section's paper at the view's zoom with its margins, its header
// and footer, its text where the layout puts it (columns side by side,
// tables as grids, fields as their results, links blue and underlined, form
// fields on grey, the review marks, inline and floating shapes), the page
// colour, the footnotes at the bottom of their pages and the comments'
// balloons beside them; the status line names the page in view and print
// preview, and the macro editor's code shows below the pages while it is
// open. It is shown while the application is visible, where the desktop
// places it. It opens at the top of the first page with the insertion point
// in view, and shows the pages from where the window is scrolled to.

#include "platform/office/ContentInView.h"
#include "platform/office/Screen.h"
#include "platform/word/PageCanvas.h"

#include <QColor>
#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QTextEdit;

namespace word {

class Application;
class Office;

class WordView : public QWidget, public office::ContentInView {
    Q_OBJECT
public:
    explicit WordView(QWidget* parent = nullptr);
    // Shows the application's state now.
    void showState(Application& app);

    // The pages.
    PageCanvas* page() const { return page_; }
    QLabel* status() const { return status_; }
    // Where the insertion point is in the text the pages show (a position
    // of PageCanvas::toPlainText).
    int insertionPoint() const { return insertionAt_; }
    // How many times the document was drawn (once per change shown).
    int drawingsMade() const { return drawings_; }
    // How far down the document's window is scrolled, in percent.
    double scrolledPercent() const { return scrolledPercent_; }
    // The colour behind the page's text (the document's page colour, white without one).
    QColor pageColour() const;
    // The macro editor's code of the active document while the editor is
    // shown, "" while it is not.
    QString codeShown() const;
    // On the screen: the lines of text, the tables, framed, shaded and ruled
    // paragraphs in view (and the macro editor while it is shown); the
    // title, the status line and the scroll bars as the window's own
    // (WordViewContent.cpp).
    office::ContentRegions contentInView() const override;
    // Makes the window ready to show another instance's documents: nothing
    // of what it showed before is kept (a window kept between items).
    void forget();
    // Hides the window and gives back what the window system holds for it
    // (its window and the picture of it drawn for the screen) until it is
    // shown again.
    void putAway();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Scrolls to the top of the first page with the insertion point in view,
    // once the pages have their size.
    void placeScroll();
    // "Página N de M" for the page in view (in print preview after its name).
    void showPageInView();

    QLabel* title_;
    PageCanvas* page_;
    QTextEdit* code_;  // the macro editor, below the pages
    QLabel* status_;
    int insertionAt_ = -1;
    int drawings_ = 0;
    // What contentInView found, kept while the drawing, the scrolling and
    // the window's place stay the same: the floating windows ask for it
    // several times while the program settles after a Next.
    struct ContentKey {
        unsigned long long shown = 0;  // which state the window shows
        QPoint scrolled;
        QRect viewport;  // on the screen
        QRect code, title, status, horizontalBar, verticalBar;
        bool operator==(const ContentKey&) const = default;
    };
    // Where each drawn item's ink lies on its page, in points, per page of
    // the state `inkOf_` was found for (empty for an item that shows none),
    // found for a page when it first comes into view (`inkFound_`).
    unsigned long long shownSerial_ = 0;  // counts the states shown
    mutable unsigned long long inkOf_ = 0;
    mutable std::vector<std::vector<QRectF>> ink_;
    mutable std::vector<bool> inkFound_;
    mutable std::optional<ContentKey> contentKey_;
    mutable office::ContentRegions content_;
    bool preview_ = false;
    // How far down the window is scrolled (VerticalPercentScrolled).
    double scrolledPercent_ = 0;
};

// Keeps one window per running instance of a machine's word processor in
// step with it (refreshed once pending events run). The program makes one
// at start, so the window appears as soon as the application is visible.
// The window of an instance that ended serves the next one, showing the new
// instance's state whole (forget() clears what the old one left).
class WordScreen : public office::ScreenOf<Office, Application, WordView> {
public:
    explicit WordScreen(Office& office);
    ~WordScreen() override;

private:
    void place(QWidget* view, const QRect& where) override;
    // The window of an instance that ended serves the next one, as the
    // spreadsheet's does: a new window costs the display server a fresh
    // buffer and a dozen round trips at every item.
    bool reusesWindows() const override { return true; }
    void recycle(QWidget* view) override;
    void putAway(QWidget* view) override;
};

}  // namespace word
