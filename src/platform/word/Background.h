#pragma once
// The page colour: Document.Background, a shape whose Fill is the colour
// behind every page (none, a colour of the document's theme with a lighter
// or darker variant, or any other colour). It is kept with the document's
// other families (Document::extensions, "background"), so it is saved with
// the document in every format and written in its text form
// ("background theme=9 tint=0.4", "background rgb=255", README.md).
//
// Theme colours are WdThemeColorIndex numbers: 0 to 3 the main dark and light
// colours, 4 to 9 the six accents, 10 and 11 the hyperlink colours, 12 to 15
// the first and second background and text colours; -1 is not a theme colour.
// A tint is a single from -1 to 1: above 0 lighter, below 0 darker.

#include "platform/word/WordObject.h"

#include <QJsonObject>
#include <QStringList>

namespace word {

class Document;

struct PageColour {
    bool visible = false;  // a page colour is set
    int themeColor = -1;   // WdThemeColorIndex, -1 for a colour outside the theme
    double tint = 0;       // TintAndShade, as a single
    int rgb = 16777215;    // the colour given outside the theme (red + 256 green + 65536 blue)

    // The colour the pages show: the theme colour with its tint, or `rgb`.
    int shownRgb() const;
    QJsonObject toJson() const;
    static PageColour fromJson(const QJsonObject& o);
    bool operator==(const PageColour&) const = default;
};

PageColour pageColourOf(const Document& doc);
void setPageColour(Document& doc, const PageColour& colour);
// The colour of a theme index (the document theme "Office"), -1 for none.
int themeRgb(int themeColor);
// A colour made lighter (tint above 0) or darker (below 0).
int tinted(int rgb, double tint);
// The text form's "background" line: theme=, tint=, rgb=, visible=.
void pageColourFromText(Document& doc, const QStringList& options);

// Document.Background and the fill and colour objects under it.
class Background : public WordObject<Background> {
public:
    Background(SessionPtr s, std::shared_ptr<Document> doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<Background>& members();
    Document* owningDocument() { return doc.get(); }
    std::shared_ptr<Document> doc;
};

class FillFormat : public WordObject<FillFormat> {
public:
    FillFormat(SessionPtr s, std::shared_ptr<Document> doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<FillFormat>& members();
    Document* owningDocument() { return doc.get(); }
    std::shared_ptr<Document> doc;
};

class ColorFormat : public WordObject<ColorFormat> {
public:
    ColorFormat(SessionPtr s, std::shared_ptr<Document> doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<ColorFormat>& members();
    Document* owningDocument() { return doc.get(); }
    std::shared_ptr<Document> doc;
};

Variant makeBackground(const std::shared_ptr<Document>& doc);

}  // namespace word
