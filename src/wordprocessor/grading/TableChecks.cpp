/*
 * Builds the sentences the table items give for a wrong table count, and checks the active
 * document's table count against the expected one, failing sub-item 1 with the sentence that fits.
 */
#include "wordprocessor/grading/TableChecks.h"

#include "runtime/Convert.h"

namespace wordprocessor {

TableCountTexts oneTableTexts(const QString& none) {
    // The deleted sentence stays empty because, with one table expected, a lower count can only be
    // zero, and zero takes `none`.
    return {.none = none, .added = "Existen (%1) tablas en el documento. ", .deleted = QString(), .countsAdded = false};
}

TableCountTexts eightTablesTexts() {
    return {.none = "No hay ninguna tabla en el documento. ",
            .added = "Agregó%1 tabla(s) en el documento. ",
            .deleted = "Eliminó (%1) tabla(s) del documento. ",
            .countsAdded = true};
}

bool hasTables(WordGrading& g, int expected, const TableCountTexts& texts) {
    const int count = vb::toLong(g.activeDocument().get("Tables").get("Count"));
    if (count == expected) return true;
    if (count == 0) g.fail(1, texts.none);
    else if (count > expected) g.fail(1, texts.added, texts.countsAdded ? count - expected : count);
    else g.fail(1, texts.deleted, expected - count);
    return false;
}

}  // namespace wordprocessor
