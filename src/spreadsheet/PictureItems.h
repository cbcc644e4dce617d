#pragma once
// Items 6, 18, 19, 39 and 46 of the first grader: work on a picture of the
// item's workbook. Item 6 sizes the picture to 3 cm by 3 cm, items 18 and 39
// link it to an e-mail address, item 19 inserts a picture into cell H2 of
// the sheet "AGENTES", item 46 links the picture to a web page.

#include "spreadsheet/SheetGrading.h"

#include <vector>

namespace spreadsheet {

// The data of a mail-link item (18, 39): the sheet selected and the address
// expected, "mailto:" included.
struct MailLinkItem {
    int id;
    QString sheet;
    QString address;
};
const std::vector<MailLinkItem>& mailLinkItemData();

// Item 46's expected address.
extern const QString kWebLinkAddress;

// The branches of the group.
SheetBranches pictureItems();

}  // namespace spreadsheet
