#include "wordprocessor/grading/TableChecks.h"

#include "runtime/Convert.h"

namespace wordprocessor {

TableCountTexts oneTableTexts(const QString& none) {
    return {none, QStringLiteral("Existen (%1) tablas en el documento. "), QString(), false};
}

TableCountTexts eightTablesTexts() {
    return {QStringLiteral("No hay ninguna tabla en el documento. "), QStringLiteral("Agregó%1 tabla(s) en el documento. "),
            QStringLiteral("Eliminó (%1) tabla(s) del documento. "), true};
}

bool hasTables(WordGrading& g, int expected, const TableCountTexts& texts) {
    const int count = vb::toLong(g.activeDocument().get(QStringLiteral("Tables")).get(QStringLiteral("Count")));
    if (count == expected) return true;
    if (count == 0) g.fail(1, texts.none);
    else if (count > expected) g.fail(1, texts.tooMany.arg(texts.countsDifference ? count - expected : count));
    else g.fail(1, texts.tooFew.arg(expected - count));
    return false;
}

}  // namespace wordprocessor
