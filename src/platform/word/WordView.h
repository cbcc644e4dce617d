#pragma once
// The word processor's main window on screen: a read-only view of the
// active document (paragraphs with their fonts and alignment, a frame
// around a paragraph with borders or shading, tables as grids with their
// cells' borders, shading and merged cells, fields as their results, links
// blue and underlined, form fields on grey, page breaks as rules, a
// section's columns side by side, the header and footer of the first
// section, the footer with its page number where the section numbers its
// pages, the page colour behind the text, print preview in the status line,
// the macro editor's code below the page while it is open), shown while the
// application is visible, where the desktop places it. It opens at the top
// of the first page with the insertion point in view, and shows the text
// from where the window is scrolled to.

#include <QColor>
#include "platform/office/ContentInView.h"
#include "platform/office/Screen.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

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

    QTextEdit* page() const { return page_; }
    QLabel* status() const { return status_; }
    int rulesDrawn() const { return rules_; }
    // Where the insertion point is in the page shown (a position of its text).
    int insertionPoint() const { return insertionAt_; }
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Scrolls to the top of the first page with the insertion point in view,
    // once the page has its size.
    void placeScroll();

    QLabel* title_;
    QTextEdit* page_;
    QTextEdit* code_;  // the macro editor, below the page
    QLabel* status_;
    int rules_ = 0;
    int insertionAt_ = -1;
    // How far down the window is scrolled (VerticalPercentScrolled).
    double scrolledPercent_ = 0;
};

// Keeps one window per running instance of a machine's word processor in
// step with it (refreshed once pending events run). The program makes one
// at start, so the window appears as soon as the application is visible.
class WordScreen : public office::ScreenOf<Office, Application, WordView> {
public:
    explicit WordScreen(Office& office);
    ~WordScreen() override;

private:
    void place(QWidget* view, const QRect& where) override;
};

}  // namespace word
