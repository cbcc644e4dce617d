/*
 * Gives documents their template and each template its building-block entries, through automation
 * member tables. ownTemplate, templateName and makeAttachedTemplate resolve a document's template
 * from its attachedTemplate path, where an empty path means Normal.dotm. attachTemplate turns a
 * Template object or a text into such a path. BuildingBlockEntries and BuildingBlock both reach
 * the template document's buildingBlocks vector: the collection by count and lookup, the single
 * entry by a 0-based index that data() checks on each access. Once an entry is deleted, later
 * calls on that same object raise.
 */
#include "platform/word/Templates.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Galleries.h"
#include "platform/word/Range.h"
#include "platform/machine/Machine.h"

namespace word {

using automation::MemberTable;


// A template read from a file is its own template (its building blocks are
// its own); a new template made by Documents.Add stays attached to the
// template it was made from, as a new document does.
bool ownTemplate(const Document& doc) { return doc.type == wd::TypeTemplate && !doc.path.isEmpty(); }

// Three cases, checked in order. A template read from a file gives its own name. No attached path
// gives Normal.dotm. Otherwise the name is the last backslash-separated part of the path, so
// a\b\Report.dotx gives Report.dotx.
QString templateName(const Document& doc) {
    if (ownTemplate(doc)) return doc.name;
    if (doc.attachedTemplate.isEmpty()) return QStringLiteral("Normal.dotm");
    return doc.attachedTemplate.section(u'\\', -1);
}

// Follows the same three cases as templateName. Only the Normal template is made with normal set,
// which makes its Type 0 and has Save create its folder first. An attached path is passed to the
// application's loadedTemplate.
Variant makeAttachedTemplate(Document& doc) {
    Application& a = doc.app();
    if (ownTemplate(doc)) return automation::make<Template>(doc.session(), doc.shared(), false);
    if (doc.attachedTemplate.isEmpty()) return automation::make<Template>(doc.session(), a.normalTemplate(), true);
    return automation::make<Template>(doc.session(), a.loadedTemplate(doc.attachedTemplate), false);
}

// An empty path stands for Normal.dotm throughout. So a Normal Template object, the name
// Normal.dotm in any letter case, and an empty text all clear attachedTemplate.
void attachTemplate(Document& doc, const Variant& v) {
    QString path;
    if (const Template* t = automation::as<Template>(v)) path = t->normal ? QString() : t->doc->fullName();
    else path = vb::toText(v).trimmed();
    if (path.compare(QLatin1String("Normal.dotm"), Qt::CaseInsensitive) == 0) path.clear();
    // A bare name without a backslash is looked for in the user templates folder. Any non-empty
    // path must exist as a file, or kFileNotFound is raised before attachedTemplate changes.
    if (!path.isEmpty() && !path.contains(u'\\')) path = doc.app().settings().userTemplatesFolder() + u'\\' + path;
    if (!path.isEmpty() && !doc.machine().fileExists(path)) fail(kFileNotFound, QStringLiteral("No se encontró la plantilla '%1'.").arg(path));
    doc.attachedTemplate = path;
}

const MemberTable<Template>& Template::members() {
    static const auto table = MemberTable<Template>(QStringLiteral("Template"))
        .prop(QStringLiteral("Name"), [](Template& t, const Args&) { return Variant(t.doc->name); })
        .defaultMember(QStringLiteral("Name"))
        .prop(QStringLiteral("Path"), [](Template& t, const Args&) { return Variant(t.doc->path); })
        .prop(QStringLiteral("FullName"), [](Template& t, const Args&) { return Variant(t.doc->fullName()); })
        .prop(QStringLiteral("Type"), [](Template& t, const Args&) { return Variant(t.normal ? 0 : 2); })
        .setting(QStringLiteral("Saved"), [](Template& t, const Args&) { return wordBool(t.doc->saved()); },
                 [](Template& t, const Args&, const Variant& v) { t.doc->setSaved(vb::toBool(v)); })
        .method(QStringLiteral("Save"), [](Template& t, const Args&) {
            // The Normal template's folder is created before the save writes its file there. The
            // document is saved under its full name in its own file format.
            if (t.normal) t.machine().createFolder(t.doc->path);
            t.doc->saveTo(t.doc->fullName(), t.doc->fileFormat);
            return Variant();
        })
        .prop(QStringLiteral("BuildingBlockEntries"), [](Template& t, const Args&) {
            // A new collection object on each call, reading the same document's buildingBlocks
            // vector in place.
            return automation::make<BuildingBlockEntries>(t.session(), t.doc);
        })
        .prop(QStringLiteral("Application"), [](Template& t, const Args&) { return t.app().self(); });
    return table;
}

const MemberTable<BuildingBlockEntries>& BuildingBlockEntries::members() {
    static const auto table = MemberTable<BuildingBlockEntries>(QStringLiteral("BuildingBlockEntries"))
        .prop(QStringLiteral("Count"), [](BuildingBlockEntries& e, const Args&) { return Variant(int(e.doc->buildingBlocks.size())); })
        // By number, or by name (the first entry of that name).
        .method(QStringLiteral("Item"), [](BuildingBlockEntries& e, const Args& a) {
            const std::vector<BuildingBlockData>& all = e.doc->buildingBlocks;
            // lookupMember takes the argument as a 1-based number or as a name. The first callback
            // maps a 1-based position to a BuildingBlock with the 0-based index. The second gives
            // that entry's name for matching.
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(all.size()),
                [&](int i) { return automation::make<BuildingBlock>(e.session(), e.doc, i - 1); },
                [&](int i) { return all[std::size_t(i - 1)].name; });
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](BuildingBlockEntries& e, const Args& a) {
            // Name, Type and Category are read by position, then the Range is required. Without a
            // Range, or with a blank name, kCommandFailed is raised and nothing is added.
            BuildingBlockData b;
            b.name = vb::toText(a.at(0, QStringLiteral("Name")));
            b.type = vb::toLong(a.at(1, QStringLiteral("Type")));
            b.category = vb::toText(a.at(2, QStringLiteral("Category")));
            const Range* r = automation::as<Range>(a.at(3, QStringLiteral("Range")));
            if (!r || b.name.trimmed().isEmpty()) fail(kCommandFailed, QStringLiteral("No se puede crear el bloque de creación."));
            // Value keeps the range's text. Content, which can carry shapes, is filled only when
            // the range lies in the main text.
            b.value = text::read(r->target, false);
            // A quick part made from a floating picture keeps the picture.
            if (r->target.story == r->target.content().main())
                b.content = contentWithShapes(r->target.document(), r->target.start(), r->target.end());
            if (a.has(4, QStringLiteral("Description"))) b.description = vb::toText(a.at(4, QStringLiteral("Description")));
            // The entry is appended, so its 0-based index is the new size minus one.
            e.doc->buildingBlocks.push_back(b);
            return automation::make<BuildingBlock>(e.session(), e.doc, int(e.doc->buildingBlocks.size()) - 1);
        });
    return table;
}

BuildingBlockData& BuildingBlock::data() const {
    // objectDeleted is raised when the index is out of range; this is how an entry already deleted
    // (index -1) is noticed. The returned reference is valid only until buildingBlocks next
    // changes.
    if (index < 0 || index >= int(doc->buildingBlocks.size())) objectDeleted();
    return doc->buildingBlocks[index];
}

const MemberTable<BuildingBlock>& BuildingBlock::members() {
    static const auto table = MemberTable<BuildingBlock>(QStringLiteral("BuildingBlock"))
        .prop(QStringLiteral("Name"), [](BuildingBlock& b, const Args&) { return Variant(b.data().name); },
              [](BuildingBlock& b, const Args&, const Variant& v) {
                  b.data().name = vb::toText(v);
              })
        .defaultMember(QStringLiteral("Name"))
        .prop(QStringLiteral("Description"), [](BuildingBlock& b, const Args&) { return Variant(b.data().description); },
              [](BuildingBlock& b, const Args&, const Variant& v) {
                  b.data().description = vb::toText(v);
              })
        .prop(QStringLiteral("Value"), [](BuildingBlock& b, const Args&) { return Variant(b.data().value); })
        .prop(QStringLiteral("Index"), [](BuildingBlock& b, const Args&) { return Variant(b.index + 1); })
        .prop(QStringLiteral("Category"), [](BuildingBlock& b, const Args&) { return automation::make<Category>(b.session(), b.data().category); })
        .change(QStringLiteral("Delete"), [](BuildingBlock& b, const Args&) {
            // Called first only for its check, so deleting an entry that is already gone raises
            // instead of erasing at a bad position. The index is then set to -1, so later calls on
            // this object raise too.
            b.data();
            b.doc->buildingBlocks.erase(b.doc->buildingBlocks.begin() + b.index);
            b.index = -1;
            return Variant();
        })
        .method(QStringLiteral("Insert"), [](BuildingBlock& b, const Args& a) {
            Range* r = automation::as<Range>(a.at(0, QStringLiteral("Where")));
            // Where must be a Range; anything else raises a type mismatch.
            if (!r) vb::raise(vb::kTypeMismatch);
            // The entry is taken by value, so the insertion below works on its own copy rather
            // than on a reference into buildingBlocks.
            const BuildingBlockData entry = b.data();
            // Not a change to the template: the document written to is
            // marked by the insertion (its text, its shapes).
            // A gallery entry goes in with its tables and shapes (main text only).
            if (!entry.content.isEmpty() && r->target.story == r->target.content().main()) {
                // insertGalleryEntry returns the bounds of what it put, and the result is a new
                // Range over them. Plain text instead replaces the given range's text, and that
                // same Range is returned.
                const Bounds put = insertGalleryEntry(r->target.document(), entry, r->target.start());
                return makeRange(r->target.doc, r->target.story, put.first, put.second);
            }
            text::write(r->target, entry.value);
            return r->self();
        });
    return table;
}

const MemberTable<Category>& Category::members() {
    static const auto table = MemberTable<Category>(QStringLiteral("Category"))
        .prop(QStringLiteral("Name"), [](Category& c, const Args&) { return Variant(c.name); })
        .defaultMember(QStringLiteral("Name"));
    return table;
}

}  // namespace word
