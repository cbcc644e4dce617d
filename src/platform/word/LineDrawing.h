#pragma once
// Draws the lines of one story where the layout puts them (PageDrawing.h):
// the line's characters in their formats, fields as their results (links
// blue and underlined, form fields on grey, a header's or footer's PAGE and
// NUMPAGES as the page's values), a list's number in the hanging indent, a
// note's reference mark raised, inline shapes at their size; in the main
// story the review marks as the markup view shows them (inserted text
// underlined in colour, deleted text struck through where it was,
// commented text shaded with the comment's reference after it, XML tags
// around their elements while the markup is shown).
//
// Across, a line is drawn as the layout laid it: from its left (the
// paragraph's indents), each piece in the face the layout measured it in
// (Typeface.h), as wide as the layout laid its characters, and each tab
// ending where the layout found its stop, with that stop's leader; the
// paragraph's alignment places the line, a justified one spread to both
// edges. Only what the layout does not lay (review marks, shown hidden
// text, a page's number in a header) can make a line wider than its width,
// which is then narrowed to fit it.

#include "platform/word/Layout.h"
#include "platform/word/PageDrawing.h"
#include "platform/word/Units.h"

#include <map>
#include <memory>

namespace word {

class TextDocument;
class Story;

// The review marks of the main story as the markup view shows them.
struct Markup {
    std::vector<Bounds> inserted;
    std::map<int, QString> deletedAt;
    std::vector<Bounds> commented;
    std::map<int, QString> referenceAt;
    // XML tags before the character at a position ("</Nombre><EMAIL>").
    std::map<int, QString> tagsAt;
    static bool within(const std::vector<Bounds>& spans, int pos) {
        for (const Bounds& b : spans)
            if (b.first <= pos && pos < b.second) return true;
        return false;
    }
    int state(int pos) const { return (within(inserted, pos) ? 1 : 0) + (within(commented, pos) ? 2 : 0); }
};
Markup markupOf(const TextDocument& c, bool showTags);

extern const QColor kRevisionColour;
extern const QColor kCommentShade;

// What a page is made of while it is drawn, by layer: shapes behind the
// text, fills behind the text (shading, highlights), the text and its
// rules, what stands in front of the text.
struct PageLayers {
    std::vector<DrawnItem> behind;
    std::vector<DrawnItem> back;
    std::vector<DrawnItem> text;
    std::vector<DrawnItem> front;
};

// A piece of text measured in a format: the font it is painted in (the
// layout's face, Typeface.h), its size, its width and height, and how it is
// scaled across (by the font's own scaling).
struct MeasuredText {
    QFont font;
    double size = 11;
    double width = 0;
    double scaleX = 1;
    double ascent = 0;
    double descent = 0;
};
MeasuredText measure(const QString& text, const QTextCharFormat& format);
// A drawn text of a plain format at a baseline.
DrawnText drawnText(const QString& text, const QTextCharFormat& format, QPointF baseline);
// The words of a text broken into lines no wider than `width` in a format.
QStringList wrapText(const QString& text, const QTextCharFormat& format, double width);

// A colour of the object model (red + 256 green + 65536 blue), or `automatic`.
QColor colourOf(double bgr, const QColor& automatic);

class StoryDrawing {
public:
    StoryDrawing(const TextDocument& c, const Story& s, const DrawingOptions& options, const Markup* markup = nullptr);
    ~StoryDrawing();

    const Layout& layout() const { return *layout_; }
    const Story& story() const { return story_; }

    // The page whose PAGE and NUMPAGES fields are drawn (headers, footers).
    void setPage(int page, int pages, int numberStyle);

    // Text drawn before a line's first piece (a note's mark, raised, and a
    // blank) and after its last one (a footer's page number).
    struct Extras {
        QString prefix;
        QString suffix;
    };

    // Draws one line of the story with its top at `top`: `originX` is where
    // the layout's horizontal places count from (the column's or table's
    // left), `right` where the paragraph's room ends before its right indent.
    ShownLine draw(const LineBox& line, double originX, double right, double top, PageLayers& out, const Extras& extras = {});

private:
    struct Run;
    void collect(const LineBox& line, const Extras& extras, bool justify, std::vector<Run>& runs) const;
    // The format a text of these properties is drawn in, one per properties.
    const QTextCharFormat& formatFor(const CharProps& props) const;

    const TextDocument& c_;
    const Story& story_;
    DrawingOptions options_;
    const Markup* markup_;
    std::shared_ptr<const Layout> layout_;
    Units units_;
    std::vector<Bounds> links_, forms_;
    std::vector<std::pair<Bounds, int>> pageFields_;  // span, field type
    std::map<int, QString> numbers_;                  // list numbers by paragraph start
    int page_ = 1, pages_ = 1, numberStyle_ = 0;
    mutable std::map<QByteArray, QTextCharFormat> formats_;  // by the properties' key
};

// A page number in a number style (PageNumbers.NumberStyle): 0 arabic,
// 1 and 2 upper and lower roman, 3 and 4 upper and lower letters (A to Z,
// then AA, BB ...), 57 the number between dashes.
QString pageNumberText(int n, int style);

}  // namespace word
