#pragma once
// Shared frame of the emulated spreadsheet application's classes: every
// object belongs to one application session, and once that application has
// quit or its process was ended, every call on any of its objects fails.

#include "platform/automation/Arguments.h"
#include "platform/automation/Automation.h"
#include "platform/office/OfficeObject.h"
#include "runtime/Error.h"

#include <memory>

namespace machine {
class Machine;
}

namespace excel {

using automation::Args;
using automation::CallKind;
using vb::ObjectPtr;
using vb::Variant;

class Application;
class Workbook;
class Worksheet;
class Chart;
class SheetBase;
class Range;
class Window;

using office::kServerUnavailable;

// One running application: its objects share this and check it on every call.
using Session = office::Session<Application>;
using SessionPtr = std::shared_ptr<Session>;

// Raises the application's refusal (1004) with a description.
[[noreturn]] void refuse(const QString& description = {});

// Every change to what a workbook holds goes through here: the workbook is no
// longer saved (Saved reads False) and the window on screen repaints. A sheet
// whose workbook was closed (null) changes nothing that is kept or shown.
void markChanged(Workbook* book);

template <class T>
class ExcelObject : public office::OfficeObject<T, Application> {
public:
    using office::OfficeObject<T, Application>::OfficeObject;

    // A property write or a change method on this object changed its
    // workbook: each class names the workbook that keeps what it holds with
    // its own `Workbook* owningWorkbook()` (nullptr for the application's own
    // objects). There is no default, so a class that forgets it does not
    // compile.
    void markDocumentChanged() { markChanged(static_cast<T&>(*this).owningWorkbook()); }
};

// Arguments of members: automation::textArg, longArg, numberArg, boolArg,
// optionalArg and itemOrAll (platform/automation/Arguments.h).
using automation::boolArg;
using automation::itemOrAll;
using automation::longArg;
using automation::numberArg;
using automation::optionalArg;
using automation::textArg;

}  // namespace excel
