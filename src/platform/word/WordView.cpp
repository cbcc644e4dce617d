#include "platform/word/WordView.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Macros.h"
#include "platform/word/Office.h"
#include "platform/word/Selection.h"
#include "platform/word/Windows.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace word {

WordView::WordView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OpusApp"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(this);
    page_ = new PageCanvas(this);
    status_ = new QLabel(this);
    code_ = new QTextEdit(this);
    code_->setReadOnly(true);
    code_->setFontFamily(QStringLiteral("Courier New"));
    code_->hide();
    layout->addWidget(title_);
    layout->addWidget(page_, 1);
    layout->addWidget(code_);
    layout->addWidget(status_);
    connect(page_, &PageCanvas::pageInViewChanged, this, [this] { showPageInView(); });
    // The pages' room is known once the window is laid out: place them again
    // then (and what the window shows moved, as it does when it scrolls).
    connect(page_, &PageCanvas::resized, this, [this] {
        placeScroll();
        office::notifyContentMoved(this);
    });
    for (QScrollBar* bar : {page_->horizontalScrollBar(), page_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { office::notifyContentMoved(this); });
}

void WordView::showState(Application& app) {
    // What the window shows moves (told once this state is drawn).
    office::notifyContentMoved(this);
    ++shownSerial_;
    Document* d = app.activeDocument();
    setWindowTitle(d ? d->name + QStringLiteral(" - Microsoft Word") : QStringLiteral("Microsoft Word"));
    title_->setText(windowTitle());
    // The macro editor with the active document's module.
    code_->setVisible(app.visualBasicEditorShown);
    code_->setPlainText(app.visualBasicEditorShown && d
                            ? QStringLiteral("Microsoft Visual Basic - ThisDocument (Código)\n\n") + codeLines(*d).join(u'\n')
                            : QString());
    insertionAt_ = -1;
    if (!d) {
        page_->setDrawing(nullptr, 100);
        status_->clear();
        return;
    }
    const int zoom = d->window ? d->window->view.zoom : 100;
    DrawingOptions options;
    options.scale = zoom / 100.0 * page_->logicalDpiY() / 72.0;
    options.showHidden = hiddenTextShown(*d);
    options.showTags = d->window && d->window->view.showXMLMarkup;
    auto drawing = std::make_shared<PageDrawing>(drawDocument(*d, options));
    ++drawings_;
    // The insertion point (the active end of the selection), in whichever
    // story the window shows it.
    DrawnInsertionPoint at;
    if (d->window && d->window->selection) {
        const Selection& sel = *d->window->selection;
        at = drawing->locate(sel.target.story.get(), sel.active());
    } else {
        at = drawing->locate(nullptr, 0);
    }
    page_->setDrawing(std::move(drawing), zoom);
    page_->setInsertionPoint(at);
    insertionAt_ = at.textOffset;
    scrolledPercent_ = d->window ? d->window->verticalPercentScrolled : 0;
    preview_ = d->window && d->window->view.type == wd::PrintPreview;
    placeScroll();
    showPageInView();
}

void WordView::showPageInView() {
    if (insertionAt_ < 0) return;
    const QString pages = QStringLiteral("Página %1 de %2").arg(page_->pageInView()).arg(page_->pageCount());
    status_->setText(preview_ ? QStringLiteral("Vista preliminar - ") + pages : pages);
}

void WordView::placeScroll() {
    // The top of the first page, and the insertion point in view: the pages
    // move just enough to show it.
    if (insertionAt_ < 0 || !page_->isVisible()) return;
    page_->horizontalScrollBar()->setValue(0);
    QScrollBar* bar = page_->verticalScrollBar();
    if (scrolledPercent_ > 0) {
        // Scrolled through the object model: the pages from there, wherever
        // the insertion point is (scrolling does not move it).
        bar->setValue(bar->minimum() + int(std::lround((bar->maximum() - bar->minimum()) * scrolledPercent_ / 100.0)));
        return;
    }
    bar->setValue(0);
    page_->ensureInsertionPointVisible();
}

void WordView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeScroll();
}

void WordView::forget() {
    ++shownSerial_;
    contentKey_.reset();
    ink_.clear();
    inkFound_.clear();
    insertionAt_ = -1;
    drawings_ = 0;
    scrolledPercent_ = 0;
    preview_ = false;
    page_->setDrawing(nullptr, 100);
    page_->setInsertionPoint({});
    code_->hide();
    code_->clear();
    title_->clear();
    status_->clear();
    setWindowTitle(QString());
}

QString WordView::codeShown() const { return code_->isHidden() ? QString() : code_->toPlainText(); }

QColor WordView::pageColour() const {
    const auto& pages = page_->drawing().pages;
    return pages.empty() ? QColor(Qt::white) : pages.front().paper;
}

// ---- the screen ----------------------------------------------------------------------

void WordView::putAway() {
    hide();
    destroy();
}

WordScreen::WordScreen(Office& office) : ScreenOf(office) {}

WordScreen::~WordScreen() = default;

void WordScreen::place(QWidget* view, const QRect& where) {
    // The desktop places the outer window, frame included.
    view->resize(where.size());
    view->move(where.topLeft());
}

void WordScreen::recycle(QWidget* view) { static_cast<WordView*>(view)->forget(); }

void WordScreen::putAway(QWidget* view) {
    // The picture of the window drawn for the screen is the largest part of
    // it (some 3 MB across the screen), and a window kept at the end of a
    // test would hold it to the program's end, through the results and the
    // certificate. Its window on the screen goes with it, and is made again
    // if an instance takes the window later; an instance that starts while
    // the last one ends (the next item) takes it in the same refresh and
    // never finds it put away.
    static_cast<WordView*>(view)->putAway();
}

}  // namespace word
