#pragma once
// Hyperlinks: the Hyperlinks collection of a document (its main story), of a
// range or of the selection (the links of their story that they touch), and
// a Hyperlink (Address, SubAddress, ScreenTip, TextToDisplay, Target, Range,
// Delete).
//
// A hyperlink is a HYPERLINK field (Fields.h): its text is the field's
// result, its settings are the field's code,
//   HYPERLINK "address" \l "subaddress" \o "screen tip" \t "target"
// so a link is saved, reopened and kept whole by edits as every field is.
// Writing a setting writes the code again; Delete leaves the text.

#include "platform/word/Range.h"
#include "platform/word/StoryObjects.h"

namespace word {

struct FieldData;

// A HYPERLINK field's code read into its parts and written back.
struct HyperlinkCode {
    QString address;
    QString subAddress;  // \l: a bookmark of the document
    QString screenTip;   // \o
    QString target;      // \t: the frame or window it opens in
    static HyperlinkCode parse(const QString& code);
    QString code() const;  // without the blanks Word shows around it
};

// True when a field is a hyperlink.
bool isHyperlink(const FieldData& f);

class Hyperlinks : public StoryPartObject<Hyperlinks> {
public:
    using StoryPartObject::StoryPartObject;
    static const automation::MemberTable<Hyperlinks>& members();
    std::vector<SpanPtr> list() const;
};

class Hyperlink : public SpanObject<Hyperlink> {
public:
    using SpanObject::SpanObject;
    static const automation::MemberTable<Hyperlink>& members();
    FieldData& data() const;  // raises 5825 when the link is gone
    HyperlinkCode code() const;
    void setCode(const HyperlinkCode& c) const;
};

Variant makeDocumentHyperlinks(const DocumentPtr& doc);
Variant makeHyperlinks(const TextSpan& span);

}  // namespace word
