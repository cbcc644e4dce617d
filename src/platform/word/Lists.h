#pragma once
// Numbered and bulleted lists.
//
// A list is a list template of the document (`Document.ListTemplates`):
// nine levels, each with its number format ("%1.", "%1.%2." ... or a bullet),
// number style, positions and, for outline numbering, the style it is linked
// to. A paragraph belongs to a list through its paragraph properties
// (ParaListId, ParaListLevel), given directly or by its style: a style linked
// to a level numbers every paragraph in it. Joining a list at a level gives
// the paragraph (or the linked style) that level's indents: the left indent
// at the text position and the first line hanging back to the number
// position.
//
// The galleries (`Application.ListGalleries`: 1 bullets, 2 numbers, 3
// outline numbering) hold seven templates each, as Word 2010 shows them in
// Spanish; outline templates 4 to 7 are linked to the heading styles
// ("Título 1" to "Título 9"), template 5 being "1 Título 1, 1.1 Título 2 ..."
// with text positions 21.6, 28.8, 36 ... points. Applying a template copies
// it into the document as a new list (or continues the list before).
//
// Applying a template with linked levels numbers the paragraphs of those
// styles throughout the document and leaves every other paragraph as it was.
// Otherwise it numbers the paragraphs of the range (of the whole list they
// belong to, with ApplyTo 0), each at its level (1 for a paragraph that was
// in no list).
//
// ListFormat.ListType: 0 none, 2 bullets, 3 simple numbering, 4 outline
// numbering (a template of several levels), 5 when the paragraphs of the
// range differ. ListString is the number as the document shows it.

#include "platform/word/Range.h"

#include <QJsonArray>
#include <array>
#include <vector>

namespace word {

class Application;

// WdListNumberStyle (the ones given), WdListType, WdListGalleryType,
// WdListApplyTo.
enum ListNumberStyle : int {
    NumberArabic = 0,
    NumberUppercaseRoman = 1,
    NumberLowercaseRoman = 2,
    NumberUppercaseLetter = 3,
    NumberLowercaseLetter = 4,
    NumberBullet = 23,
    NumberNone = 255,
};
enum ListType : int { ListNoNumbering = 0, ListListNumOnly = 1, ListBullet = 2, ListSimpleNumbering = 3, ListOutlineNumbering = 4, ListMixedNumbering = 5 };
enum ListGalleryType : int { BulletGallery = 1, NumberGallery = 2, OutlineNumberGallery = 3 };
enum ListApplyTo : int { ApplyToWholeList = 0, ApplyToThisPointForward = 2, ApplyToSelection = 4 };

struct ListLevelData {
    QString numberFormat = QStringLiteral("%1.");  // "%1" ... "%9" stand for the levels' numbers; a bullet is its character
    int numberStyle = NumberArabic;
    double numberPosition = 18;  // points from the margin
    double textPosition = 36;
    double tabPosition = 36;
    int alignment = 0;            // WdListLevelAlignment: 0 left, 1 centred, 2 right
    int startAt = 1;
    int trailingCharacter = 0;    // WdTrailingCharacter: 0 tab, 1 space, 2 nothing
    QString linkedStyle;
    QString fontName;             // the number's or bullet's font ("" = the paragraph's)
};

struct ListTemplateData {
    QString name;
    bool outline = false;  // OutlineNumbered: the levels form one outline
    std::vector<ListLevelData> levels = std::vector<ListLevelData>(9);
};
using ListTemplatePtr = std::shared_ptr<ListTemplateData>;

// Template `index` (1 to 7) of gallery `gallery` (1 to 3) as Word starts with it.
ListTemplateData galleryTemplate(int gallery, int index);

// The galleries of one running application (changes to them last while it runs).
struct ListGalleriesData {
    std::array<std::array<ListTemplatePtr, 7>, 3> templates;
    ListGalleriesData();
};

// ---- lists in a document ------------------------------------------------------------
// The list and level of a paragraph (0 when it is in none), through its
// style or directly.
std::pair<int, int> listOf(const TextDocument& doc, const Story& s, int pos);
// The list type of one paragraph.
int listTypeOf(const TextDocument& doc, const Story& s, int pos);
// The number each paragraph of a story shows, by paragraph start ("" when none).
std::vector<std::pair<int, QString>> listStrings(const TextDocument& doc, const Story& s);
QString listStringOf(const TextDocument& doc, const Story& s, int pos);
// A number in a list number style ("3", "III", "c" ...).
QString formatListNumber(int n, int style);

// Copies a template into the document as a new list; returns its id (1-based).
int addList(TextDocument& doc, const ListTemplateData& tmpl);
// Puts the paragraphs of [a, b) into list `id`, each at its level (or at
// `level` when given), with the level's indents.
void joinList(TextDocument& doc, Story& s, int a, int b, int id, int level = 0);
// Links the styles named by a list's levels to it, with their indents.
void linkStyles(TextDocument& doc, int id);
// Takes the paragraphs of [a, b) out of their lists (direct indents go too).
void leaveList(TextDocument& doc, Story& s, int a, int b);
// A document's lists in its file.
QJsonArray listsToJson(const TextDocument& doc);
void listsFromJson(TextDocument& doc, const QJsonArray& lists);

// ---- the object model -------------------------------------------------------------------
class ListFormat : public WordObject<ListFormat> {
public:
    ListFormat(SessionPtr s, TextSpan t) : WordObject(std::move(s)), target(std::move(t)) {}
    static const automation::MemberTable<ListFormat>& members();
    Document* owningDocument() { return target.doc.get(); }
    TextSpan target;
    // ApplyListTemplate.
    void apply(const ListTemplateData& tmpl, bool continuePrevious, int applyTo);
};

// A template: of a gallery (`doc` empty) or a list of a document.
class ListTemplate : public WordObject<ListTemplate> {
public:
    ListTemplate(SessionPtr s, ListTemplatePtr data, DocumentPtr doc) : WordObject(std::move(s)), data(std::move(data)), doc(std::move(doc)) {}
    static const automation::MemberTable<ListTemplate>& members();
    Document* owningDocument() { return doc.get(); }  // none for a gallery's template (application-wide)
    ListTemplatePtr data;
    DocumentPtr doc;
    void changed() const;  // a document's list changed: its numbers show anew
};

class ListTemplates : public WordObject<ListTemplates> {
public:
    ListTemplates(SessionPtr s, int gallery, DocumentPtr doc) : WordObject(std::move(s)), gallery(gallery), doc(std::move(doc)) {}
    static const automation::MemberTable<ListTemplates>& members();
    Document* owningDocument() { return doc.get(); }  // none for a gallery's (application-wide)
    int gallery;      // 1 to 3, or 0 for a document's
    DocumentPtr doc;
};

class ListLevels : public WordObject<ListLevels> {
public:
    ListLevels(SessionPtr s, std::shared_ptr<ListTemplate> owner) : WordObject(std::move(s)), owner(std::move(owner)) {}
    static const automation::MemberTable<ListLevels>& members();
    Document* owningDocument() { return owner->doc.get(); }
    std::shared_ptr<ListTemplate> owner;
};

class ListLevel : public WordObject<ListLevel> {
public:
    ListLevel(SessionPtr s, std::shared_ptr<ListTemplate> owner, int index) : WordObject(std::move(s)), owner(std::move(owner)), index(index) {}
    static const automation::MemberTable<ListLevel>& members();
    Document* owningDocument() { return owner->doc.get(); }
    std::shared_ptr<ListTemplate> owner;
    int index;  // 1 to 9
    ListLevelData& data() const { return owner->data->levels[index - 1]; }
};

class ListGalleries : public WordObject<ListGalleries> {
public:
    explicit ListGalleries(SessionPtr s) : WordObject(std::move(s)) {}
    static const automation::MemberTable<ListGalleries>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
};

class ListGallery : public WordObject<ListGallery> {
public:
    ListGallery(SessionPtr s, int type) : WordObject(std::move(s)), type(type) {}
    static const automation::MemberTable<ListGallery>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
    int type;
};

Variant makeListFormat(const TextSpan& span);
Variant makeListGalleries(Application& app);
Variant makeDocumentListTemplates(const DocumentPtr& doc);
Variant makeListTemplate(const DocumentPtr& doc, int id);
// The list template a value names (a ListTemplate object); raises 13 otherwise.
const ListTemplate& listTemplateOf(const Variant& v);

}  // namespace word
