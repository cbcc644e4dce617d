#pragma once
// Document windows: the Windows collection, a Window with its Selection, its
// Panes (two when split), the View (type, zoom, formatting marks, header
// and footer editing) and Zoom. A window's view belongs to its document and
// is saved with it; formatting marks (ShowAll) and the revision balloons
// are settings of the user's word processor (Settings.h).

#include "platform/word/Document.h"

namespace word {

class Selection;

struct ViewState {
    int type = 3;        // WdViewType: print layout
    int zoom = 100;
    int seekView = 0;    // WdSeekView
    bool showHiddenText = false;
    bool showXMLMarkup = false;
    bool fullScreen = false;
    bool draft = false;
};

class Window : public WordObject<Window> {
public:
    Window(SessionPtr s, Document* doc);
    static const automation::MemberTable<Window>& members();
    Document* owningDocument() { return doc; }

    Document* doc;  // cleared when the document closes
    ViewState view;
    bool split = false;
    int splitVertical = 0;  // percentage of the split, 0 when not split
    int activePane = 1;
    bool documentMap = false;
    int viewBeforePreview = 3;  // the view print preview goes back to (Preview.h)
    double verticalPercentScrolled = 0;
    double horizontalPercentScrolled = 0;
    std::shared_ptr<Selection> selection;
    SpanPtr mainSelection;  // kept while a header or footer is edited

    Document& document() const;  // raises 5825 when it is closed
    QString caption() const;
    // Moves the selection into the header or footer that a SeekView value
    // names, or back into the main text (0).
    void seek(int seekView);
};

class Windows : public WordObject<Windows> {
public:
    explicit Windows(SessionPtr s) : WordObject(std::move(s)) {}
    static const automation::MemberTable<Windows>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
};

class Panes : public WordObject<Panes> {
public:
    Panes(SessionPtr s, std::shared_ptr<Window> w) : WordObject(std::move(s)), window(std::move(w)) {}
    static const automation::MemberTable<Panes>& members();
    Document* owningDocument() { return window->doc; }
    std::shared_ptr<Window> window;
};

class Pane : public WordObject<Pane> {
public:
    Pane(SessionPtr s, std::shared_ptr<Window> w, int index) : WordObject(std::move(s)), window(std::move(w)), index(index) {}
    static const automation::MemberTable<Pane>& members();
    Document* owningDocument() { return window->doc; }
    std::shared_ptr<Window> window;
    int index;
};

// The pages of a pane in print layout (only their Count is read).
class Pages : public WordObject<Pages> {
public:
    Pages(SessionPtr s, std::shared_ptr<Window> w) : WordObject(std::move(s)), window(std::move(w)) {}
    static const automation::MemberTable<Pages>& members();
    Document* owningDocument() { return window->doc; }
    std::shared_ptr<Window> window;
};

class View : public WordObject<View> {
public:
    View(SessionPtr s, std::shared_ptr<Window> w) : WordObject(std::move(s)), window(std::move(w)) {}
    static const automation::MemberTable<View>& members();
    Document* owningDocument() { return window->doc; }
    std::shared_ptr<Window> window;
};

class Zoom : public WordObject<Zoom> {
public:
    Zoom(SessionPtr s, std::shared_ptr<Window> w) : WordObject(std::move(s)), window(std::move(w)) {}
    static const automation::MemberTable<Zoom>& members();
    Document* owningDocument() { return window->doc; }
    std::shared_ptr<Window> window;
};

// Application.WordBasic: the old macro commands the graders still call.
class WordBasic : public WordObject<WordBasic> {
public:
    explicit WordBasic(SessionPtr s) : WordObject(std::move(s)) {}
    static const automation::MemberTable<WordBasic>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
};

// Whether hidden text is part of what the document's text reads (formatting
// marks or hidden text shown in its window).
bool hiddenTextShown(const Document& doc);

}  // namespace word
