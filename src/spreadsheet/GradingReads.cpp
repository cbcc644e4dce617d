/*
 * Shared reads for the item groups: the file-system object lives in the program state so every
 * caller gets the same one, and names and compared texts are both matched in capitals.
 */
#include "spreadsheet/GradingReads.h"

#include "platform/fso/FileSystemObject.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace spreadsheet {

vb::Variant fileSystem(SheetGrading& g) {
    core::ProgramState& s = g.state();
    if (!automation::as<fso::FileSystemObject>(s.Fso)) s.Fso = fso::create(s.machine);
    return s.Fso;
}

QString comparedText(const vb::Variant& value) {
    // The error is raised before any conversion, so an error value never becomes text.
    if (value.isError()) vb::raise(vb::kTypeMismatch);
    return vb::trim(vb::toText(vb::ucase(value)));
}

bool hasSheetNamed(SheetGrading& g, const QString& upperName) {
    const vb::Variant sheets = g.activeWorkbook().get("Sheets");
    const int n = vb::toLong(sheets.get("Count"));
    // Sheets are numbered from 1; when Count is 0 the loop never runs and the result is false.
    for (int i = 1; i <= n; ++i)
        if (vb::ucase(vb::toText(sheets.get("Item", i).get("Name"))) == upperName) return true;
    return false;
}

}  // namespace spreadsheet
