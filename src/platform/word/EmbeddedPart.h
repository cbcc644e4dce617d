#pragma once
// What every object of an embedded object's model (a chart's data sheet and
// chart, a SmartArt graphic's nodes and shapes) stands on: the data kept in
// the object's slot, read and changed as a whole, and the document the
// object lies in, which a change marks.

#include "platform/word/Document.h"
#include "platform/word/EmbeddedData.h"
#include "platform/word/WordObject.h"

#include <functional>
#include <utility>

namespace word {

// The data of type `Data` (with `fromJson` and `toJson`) kept in a slot.
template <class Data>
struct EmbeddedPart {
    SessionPtr session;
    EmbeddedSlot slot;

    // As kept now; raises once the document is closed.
    Data data() const {
        slot.doc->checkOpen();
        return Data::fromJson(slot.read());
    }
    // Edits the data and keeps them; raises where the document cannot be edited.
    void change(const std::function<void(Data&)>& edit) const {
        slot.doc->checkEditable();
        Data d = data();
        edit(d);
        slot.write(d.toJson());
    }
};

// An object of the model standing on a part: it belongs to the document the
// embedded object lies in.
template <class T, class Part>
class PartObject : public WordObject<T> {
public:
    explicit PartObject(Part p) : WordObject<T>(p.session), part(std::move(p)) {}
    Document* owningDocument() { return part.slot.doc.get(); }
    Part part;
};

}  // namespace word
