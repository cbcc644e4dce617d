#pragma once
// Print preview and the members around it: a document's window enters the
// preview (View.Type 4) from the document (PrintPreview), the application
// (PrintPreview = True) or the "Print Preview" command bar, and leaves it
// back to the view it had (ClosePrintPreview, PrintPreview = False, hiding
// the bar). Document.CommandBars are the application's bars as that
// document's window shows them. Document.FitToPages shrinks the document by
// one page the way the desktop's "Shrink One Page" does: every font size of
// the main text is reduced, step by step, until the layout gives one page
// fewer; when no reduction does, nothing changes and the call fails.
// Document.Background (the page colour) is reached here too (Background.h).

#include "platform/word/WordObject.h"

namespace automation {
template <class T>
class MemberTable;
}

namespace word {

class Document;
class Window;

void enterPrintPreview(Window& w);
void leavePrintPreview(Window& w);

// Shrinks the document's main text by one page (FitToPages); raises 4198
// when it cannot, leaving the document as it was.
void fitToPages(Document& d);

// Members added to Document's and Application's tables.
void addPreviewMembers(automation::MemberTable<Document>& t);
void addPreviewMembers(automation::MemberTable<Application>& t);

}  // namespace word
