#pragma once
// Shared frame of the emulated word processor's classes: every object belongs
// to one application session, and once that application has quit or its
// process was ended, every call on any of its objects fails with 462.
// Word's own error numbers and the value conventions of its object model
// (True is -1, a value that differs over a range reads 9999999) live here too.

#include "platform/automation/Automation.h"
#include "platform/office/OfficeObject.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"

#include <memory>

namespace machine {
class Machine;
}

namespace word {

using automation::Args;
using automation::CallKind;
using vb::ObjectPtr;
using vb::Variant;

class Application;
class Document;

using office::kServerUnavailable;

// Word's error numbers that callers read.
enum WordError : int {
    kCommandFailed = 4198,      // the command failed
    kNotAvailable = 4248,       // no document is open
    kDocumentProtected = 4605,  // not available while protected or in this state
    kOutOfRange = 4608,         // a value outside its range
    kBadFileName = 5152,        // not a valid file name or folder
    kFileNotFound = 5174,       // the file could not be found
    kBookmarkMissing = 5101,    // a bookmark or form field is missing
    kOpenPasswordWrong = 5408,  // wrong password when opening
    kWrongPassword = 5485,      // wrong protection password
    kMemberMissing = 5941,      // the requested member of the collection does not exist
};

// Raises one of Word's errors with its Spanish description.
[[noreturn]] void fail(int number, const QString& description = {});
// The errors raised most often: a collection has no such member (5941), a
// value outside its range (4608), an object whose document or part is gone
// (5825).
[[noreturn]] void missingMember();
[[noreturn]] void outOfRange();
[[noreturn]] void objectDeleted();

// Values of the object model.
constexpr int kUndefined = 9999999;           // wdUndefined: not uniform over the range
constexpr int kColorAutomatic = -16777216;    // wdColorAutomatic
inline Variant wordBool(bool b) { return Variant(b ? -1 : 0); }
inline Variant single(double v) { return Variant::single(float(v)); }

// One running application: its objects share this and check it on every call.
using Session = office::Session<Application>;
using SessionPtr = std::shared_ptr<Session>;

// A change to what a document keeps that is not in its text: the document
// is no longer saved (Saved reads False). A closed document (or none)
// changes nothing.
void markChanged(Document* doc);

template <class T>
class WordObject : public office::OfficeObject<T, Application> {
public:
    using office::OfficeObject<T, Application>::OfficeObject;

    // A property write or a change method on this object changed its
    // document: each class names the document that keeps what it holds with
    // its own `Document* owningDocument()` (nullptr for the application's
    // own objects). There is no default, so a class that forgets it does not
    // compile.
    void markDocumentChanged() { markChanged(static_cast<T&>(*this).owningDocument()); }
};

// Looks up a collection item by a 1-based index or by name (without regard
// to case); raises 5941 when there is no such item.
Variant lookupMember(const Variant& key, int count, const std::function<Variant(int)>& itemAt,
                     const std::function<QString(int)>& nameAt);

// An optional argument, positional or named.
inline Variant argOr(const Args& a, std::size_t i, const QString& name, Variant fallback) {
    return a.has(i, name) ? a.at(i, name) : std::move(fallback);
}

// Collections made by a member call: `Documents` alone, or `Documents(2)`
// which reads the collection's Item.
inline Variant collectionOrItem(Variant collection, const Args& a) {
    return a.empty() ? collection : collection.get(QStringLiteral("Item"), a.at(0));
}

}  // namespace word
