/*
 * Declares the per-cell comment records kept in a Worksheet, the script-facing Comment handle and
 * Comments collection over them, and the functions that add the Range members and move comments to
 * and from the document JSON.
 */
#pragma once
// Cell comments (Range.Comment, Range.AddComment, Worksheet.Comments).

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Model.h"

#include <QJsonArray>

namespace excel {

class Range;

// One per commented cell in Worksheet::comments, keyed by CellStore::key. visible defaults to
// false, which readComments also assumes.
struct CommentData {
    QString author;
    QString text;  // the whole text, as Comment.Text reads it
    bool visible = false;
};

class Comment : public ExcelObject<Comment> {
public:
    Comment(SessionPtr s, std::shared_ptr<Worksheet> sheet, int row, int col)
        : ExcelObject(std::move(s)), sheet_(std::move(sheet)), row_(row), col_(col) {}
    static const automation::MemberTable<Comment>& members();
    Workbook* owningWorkbook();
    CommentData& data() const;

private:
    std::shared_ptr<Worksheet> sheet_;
    // The cell whose key data() looks up on every access.
    int row_, col_;
};

class Comments : public ExcelObject<Comments> {
public:
    Comments(SessionPtr s, std::shared_ptr<Worksheet> sheet) : ExcelObject(std::move(s)), sheet_(std::move(sheet)) {}
    static const automation::MemberTable<Comments>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Worksheet> sheet_;
};

// The Range members of this family (Comment, AddComment, ClearComments).
void addCommentMembers(automation::MemberTable<Range>& table);

QJsonArray commentsJson(const Worksheet& sheet);
void readComments(Worksheet& sheet, const QJsonArray& array);

}  // namespace excel
