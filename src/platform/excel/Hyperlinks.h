#pragma once
// Hyperlinks of a worksheet, on cells or on drawing objects, in the order
// they were added (Worksheet.Hyperlinks, Shape.Hyperlink).

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Address.h"

#include <QJsonArray>
#include <QString>
#include <memory>
#include <vector>

namespace excel {

struct HyperlinkData {
    int shape = 0;  // the drawing object's id; 0 for a link on cells
    Area cells;     // the cells of a link on cells
    QString address;
    QString subAddress;
    QString screenTip;
    QString textToDisplay;
};

// Links on shapes and on cells (msoHyperlinkRange 0, msoHyperlinkShape 1).
namespace mso {
constexpr int HyperlinkRange = 0;
constexpr int HyperlinkShape = 1;
}  // namespace mso

// One hyperlink, found again by what it is attached to.
class Hyperlink : public ExcelObject<Hyperlink> {
public:
    Hyperlink(SessionPtr s, std::shared_ptr<Worksheet> sheet, int shape, Area cells)
        : ExcelObject(std::move(s)), sheet(std::move(sheet)), shape(shape), cells(cells) {}
    static const automation::MemberTable<Hyperlink>& members();
    Workbook* owningWorkbook();
    HyperlinkData& data() const;  // raises 424 when the link was deleted

    std::shared_ptr<Worksheet> sheet;
    int shape;
    Area cells;
};

class Hyperlinks : public ExcelObject<Hyperlinks> {
public:
    Hyperlinks(SessionPtr s, std::shared_ptr<Worksheet> sheet) : ExcelObject(std::move(s)), sheet(std::move(sheet)) {}
    static const automation::MemberTable<Hyperlinks>& members();
    Workbook* owningWorkbook();

    std::shared_ptr<Worksheet> sheet;
};

// The link of a drawing object (nullptr when it has none).
HyperlinkData* shapeHyperlink(Worksheet& sheet, int shapeId);
// Attaches a link to a drawing object or to cells, replacing the one there.
HyperlinkData& attachHyperlink(Worksheet& sheet, HyperlinkData link);
void removeShapeHyperlink(Worksheet& sheet, int shapeId);
// A Hyperlink object for a stored link.
Variant hyperlinkObject(const SessionPtr& session, const std::shared_ptr<Worksheet>& sheet, const HyperlinkData& link);

// The Worksheet members of this family (Hyperlinks).
void addHyperlinkMembers(automation::MemberTable<Worksheet>& table);

// The document side.
QJsonArray hyperlinksJson(const Worksheet& sheet);
void readHyperlinks(Worksheet& sheet, const QJsonArray& array);

}  // namespace excel
