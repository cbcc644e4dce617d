/*
 * Reads a sheet's drawing objects through its Shapes collection, and gives a sub-item that did not
 * pass a fallback message.
 */
#include "spreadsheet/DrawingReads.h"

#include "runtime/Convert.h"

namespace spreadsheet {

using vb::Variant;

int shapeCount(const Variant& sheet) { return vb::toLong(sheet.get("Shapes").get("Count")); }

Variant shapeOf(const Variant& sheet, const Variant& indexOrName) { return sheet.get("Shapes", indexOrName); }

void explainUnlessPassed(SheetGrading& g, const QString& text, int k) {
    // A sub-item that already holds a message keeps it; the fallback never overwrites a more
    // specific remark.
    if (!g.passed(k) && g.MensajesInciso(k).isEmpty()) g.fail(k, text);
}

}  // namespace spreadsheet
