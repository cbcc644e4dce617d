#include "wordprocessor/grading/InspectionItems.h"

#include "wordprocessor/inspection/TextInspection.h"

namespace wordprocessor {

namespace {

// Item 112: the stored paragraph alone in a section of two columns; any
// other state is reported as untouched, whatever the method's reason.
void paragraphInTwoColumns(WordGrading& g) {
    if (EsParrafoEnDosColumnas(g.items())) return g.pass();
    g.untouched();
}

}  // namespace

WordBranches inspectionItems() { return {{112, paragraphInTwoColumns}}; }

}  // namespace wordprocessor
