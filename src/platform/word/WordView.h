#pragma once
// The word processor's main window on screen: a read-only view of the
// active document (paragraphs with their fonts and alignment, a frame
// around a paragraph with borders or shading, tables as grids with their
// cells' borders, shading and merged cells, fields as their results, page
// breaks as rules, the header and footer of the first section, the page
// colour behind the text, print preview in the status line),
// shown while the application is visible, where the desktop places it.

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

class QLabel;
class QTextEdit;

namespace word {

class Application;
class Office;

class WordView : public QWidget {
    Q_OBJECT
public:
    explicit WordView(QWidget* parent = nullptr);
    // Shows the application's state now.
    void showState(Application& app);

    QTextEdit* page() const { return page_; }
    QLabel* status() const { return status_; }
    int rulesDrawn() const { return rules_; }
    // The colour behind the page's text (the document's page colour, white without one).
    QColor pageColour() const;

private:
    QLabel* title_;
    QTextEdit* page_;
    QLabel* status_;
    int rules_ = 0;
};

// Keeps one window per running instance of a machine's word processor in
// step with it (refreshed once pending events run). The program makes one
// at start, so the window appears as soon as the application is visible.
class WordScreen : public QObject {
    Q_OBJECT
public:
    explicit WordScreen(Office& office);
    ~WordScreen() override;
    WordView* viewOf(const Application& app) const;
    // Refreshes every pending window now (tests call it instead of waiting).
    void flush();

private:
    void schedule(Application& app);

    Office& office_;
    std::map<const Application*, std::weak_ptr<Application>> pending_;
    std::map<const Application*, QPointer<WordView>> views_;
    bool scheduled_ = false;
    int listener_ = 0;
};

}  // namespace word
