#pragma once
// Document properties of a workbook: the built-in ones (Title, Author,
// Company ...; Workbook.BuiltinDocumentProperties) and the custom ones that
// the user adds (Workbook.CustomDocumentProperties), and the removal of
// document information (Workbook.RemoveDocumentInformation).

#include "platform/excel/ExcelObject.h"

#include <QJsonObject>
#include <QString>
#include <vector>

namespace excel {

// Property types (MsoDocProperties).
namespace mso {
constexpr int PropertyTypeNumber = 1;
constexpr int PropertyTypeBoolean = 2;
constexpr int PropertyTypeDate = 3;
constexpr int PropertyTypeString = 4;
constexpr int PropertyTypeFloat = 5;
}  // namespace mso

// What RemoveDocumentInformation removes (XlRemoveDocInfoType).
namespace xl {
constexpr int RDIComments = 1;
constexpr int RDIRemovePersonalInformation = 4;
constexpr int RDIDocumentProperties = 8;
constexpr int RDIAll = 99;
}  // namespace xl

struct DocumentProperty {
    QString name;
    int type = mso::PropertyTypeString;
    Variant value;
    // A property linked to the content takes its value from a defined name.
    bool linkToContent = false;
    QString linkSource;
};

struct DocumentPropertiesData {
    // Built-in properties that hold a value, by their names in the standard
    // list (texts; the others read "").
    std::vector<std::pair<QString, QString>> builtin;
    // Custom properties in the order they were added.
    std::vector<DocumentProperty> custom;

    QString builtinValue(const QString& name) const;
    void setBuiltin(const QString& name, const QString& value);
};

// The standard built-in property names (case as Office lists them); a name
// not in the list is no built-in property.
const std::vector<QString>& builtinPropertyNames();
// The standard spelling of a built-in property's name ("" when none).
QString builtinPropertyName(const QString& name);

// A custom property's value converted to its type; raises 13 when the value
// cannot be one.
Variant documentPropertyValue(int type, const Variant& value);

// Sets a property as a starting workbook's text gives it: scope "custom"
// with "KIND=VALUE" (KIND text, number, float, date with a DD/MM/YYYY value,
// or yesno with true or false), or scope "builtin" with the text. Raises 1004
// for an unknown scope, kind or built-in name or a name already taken, 13 for
// a value that is not of its kind.
void setPropertyFromText(DocumentPropertiesData& data, const QString& scope, const QString& name, const QString& value);

class DocumentProperties : public ExcelObject<DocumentProperties> {
public:
    DocumentProperties(SessionPtr s, std::shared_ptr<Workbook> book, bool builtin)
        : ExcelObject(std::move(s)), book_(std::move(book)), builtin_(builtin) {}
    static const automation::MemberTable<DocumentProperties>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Workbook> book_;
    bool builtin_;
};

class DocumentPropertyObject : public ExcelObject<DocumentPropertyObject> {
public:
    DocumentPropertyObject(SessionPtr s, std::shared_ptr<Workbook> book, bool builtin, QString name)
        : ExcelObject(std::move(s)), book_(std::move(book)), builtin_(builtin), name_(std::move(name)) {}
    static const automation::MemberTable<DocumentPropertyObject>& members();
    Workbook* owningWorkbook();

private:
    // The custom property this object names; raises 424 when it was deleted.
    DocumentProperty& custom() const;
    std::shared_ptr<Workbook> book_;
    bool builtin_;
    QString name_;
};

// The Workbook members of this family (BuiltinDocumentProperties,
// CustomDocumentProperties, RemoveDocumentInformation).
void addDocumentPropertyMembers(automation::MemberTable<Workbook>& table);

// The document side.
QJsonObject documentPropertiesJson(const DocumentPropertiesData& data);
DocumentPropertiesData documentPropertiesFrom(const QJsonObject& o);

}  // namespace excel
