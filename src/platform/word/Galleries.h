#pragma once
// The built-in galleries of building blocks: the cover pages and the text
// boxes the word processor offers, kept as the entries of the template
// "Built-In Building Blocks.dotx" that the installation lays down in the
// user's profile. An entry holds its content in the document text form
// (paragraphs, tables, floating shapes); inserting it splices that content
// into the document with its formatting, tables and shapes.
//
// Application.Templates lists Normal.dotm, the user's "Building
// Blocks.dotx", the built-in gallery and the open documents' attached
// templates; a template's BuildingBlockEntries reach an entry by number or
// by name, and BuildingBlock.Insert(Where) puts it in: a cover page at the
// start of the document, ending in a page break (as the gallery does, wherever
// Where is), any other entry at the start of Where's paragraph.

#include "platform/word/Document.h"

#include <functional>
#include <vector>

namespace machine {
class Machine;
}

namespace word {

class Application;

// WdBuildingBlockTypes of the galleries.
constexpr int kCoverPageBlock = 2;
constexpr int kTextBoxBlock = 11;

// The category of the entries that come with the word processor.
inline const QString kBuiltInCategory = QStringLiteral("Integrado");

// Where the gallery lives: the profile's building blocks folder, "14".
QString builtInBuildingBlocksPath(machine::Machine& m);
// The entries of the gallery, as the installation writes them.
std::vector<BuildingBlockData> builtInGallery();
// Writes the gallery's template when it is missing; false when it could
// not be written.
bool installBuiltInGallery(machine::Machine& m);
// Writes a building-blocks template named `name` with the entries `entries`
// makes (none without it) to `path` of the machine, unless a file is there;
// false when it cannot be written.
bool writeBuildingBlocksTemplate(machine::Machine& m, const QString& path, const QString& name,
                                 const std::function<std::vector<BuildingBlockData>(Application&)>& entries);

// Inserts a formatted entry (its `content`) into the main story of `doc`
// at the start of the paragraph of `pos` (a cover page: at the start of the
// document). Returns the bounds of the text it inserted.
Bounds insertGalleryEntry(Document& doc, const BuildingBlockData& entry, int pos);

// A quick part's content made from [a, b) of the main story when shapes are
// anchored there (a collapsed range: at a): its paragraphs' text and the
// shapes; "" when no shape is anchored there (the entry is its text).
QString contentWithShapes(const Document& doc, int a, int b);

// Application.Templates.
Variant makeTemplates(Application& app);

}  // namespace word
