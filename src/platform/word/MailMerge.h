#pragma once
// Mail merge: a document's MailMerge (MainDocumentType, OpenDataSource,
// DataSource, Fields, Destination, State, Execute) and its data source
// (MailMergeDataSource: Type, Name, ConnectString, QueryString, FieldNames,
// DataFields of the active record, ActiveRecord, RecordCount, Close).
//
// The data source is a sheet of a workbook, read through the emulated
// spreadsheet's own document reader each time its data are needed: its
// first row names the fields, the rows below are the records. The query
// ("SELECT * FROM `Hoja$`", or named columns) is parsed as data: it must
// name a sheet of the workbook, and nothing of it is run. What the main
// document keeps (its type, the source's file, connection and query, the
// destination) lives in Document::extensions ("mailMerge"), so it is saved
// in every format and written in the text form ("mailmerge type= source=
// query="). MERGEFIELD and GREETINGLINE fields show their field's value and
// the greeting of the active record (Word's «Nombre» marks without one);
// Execute writes one letter per record into a new document.

#include "platform/word/Document.h"
#include "platform/word/WordObject.h"

#include <QStringList>
#include <optional>

namespace word {

// What a query names: a sheet (without its "$") and the columns asked for
// (empty: all).
struct MergeQuery {
    QString sheet;
    QStringList columns;
};
// Reads "SELECT * FROM `Directorio$`" (the table in backquotes, brackets or
// quotes, or bare without blanks; columns "*" or a list, each bare or
// quoted; a final ";"). Anything else gives nothing.
std::optional<MergeQuery> parseMergeQuery(const QString& sql);
// The query Word writes for a whole sheet.
QString sheetQuery(const QString& sheet);

struct MergeSourceData {
    QString name;        // the workbook's full Windows path, as it was given
    QString connection;  // the connection text, kept as given
    QString query;
};

struct MergeSettings {
    int mainDocumentType = -1;  // WdMailMergeMainDocType: -1 not a main document, 0 form letters ...
    int destination = 0;        // WdMailMergeDestination: 0 a new document
    int activeRecord = 1;
    std::optional<MergeSourceData> source;
};
MergeSettings mergeSettings(const Document& doc);
void setMergeSettings(Document& doc, const MergeSettings& settings);

// A source's fields and records as texts, as the sheet shows them.
struct MergeTable {
    QStringList fields;
    std::vector<QStringList> records;
    QString value(int record, const QString& field) const;  // "" for a field it lacks
};
// Reads the source's sheet from its workbook: 5174 when the file is
// missing, 5922 when it is no workbook or the query names no sheet of it.
MergeTable readMergeTable(machine::Machine& m, const MergeSourceData& source);

class MailMerge : public WordObject<MailMerge> {
public:
    MailMerge(SessionPtr s, DocumentPtr doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<MailMerge>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
};

class MailMergeDataSource : public WordObject<MailMergeDataSource> {
public:
    MailMergeDataSource(SessionPtr s, DocumentPtr doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<MailMergeDataSource>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
};

// A list of names (FieldNames) or of the active record's fields (DataFields).
class MailMergeFieldList : public WordObject<MailMergeFieldList> {
public:
    MailMergeFieldList(SessionPtr s, DocumentPtr doc, bool withValues)
        : WordObject(std::move(s)), doc(std::move(doc)), withValues(withValues) {}
    static const automation::MemberTable<MailMergeFieldList>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
    bool withValues;
};

class MailMergeFieldItem : public WordObject<MailMergeFieldItem> {
public:
    MailMergeFieldItem(SessionPtr s, QString name, QString value, int index)
        : WordObject(std::move(s)), name(std::move(name)), value(std::move(value)), index(index) {}
    static const automation::MemberTable<MailMergeFieldItem>& members();
    Document* owningDocument() { return nullptr; }  // a value read from the data source: no document keeps it
    QString name, value;
    int index;
};

// The merge fields of the main document (MailMerge.Fields: Count, Item, Add).
class MailMergeFields : public WordObject<MailMergeFields> {
public:
    MailMergeFields(SessionPtr s, DocumentPtr doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<MailMergeFields>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
};

Variant makeMailMerge(const DocumentPtr& doc);
// Reads the settings of a "mailmerge" line of the text form (type,
// destination, source, connection, query) into the document.
void mailMergeFromText(Document& doc, const std::vector<std::pair<QString, QString>>& settings);

}  // namespace word
