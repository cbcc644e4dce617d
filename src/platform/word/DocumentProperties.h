#pragma once
// Document properties: BuiltInDocumentProperties (by number or English name;
// the statistics among them are computed from the document) and
// CustomDocumentProperties.

#include "platform/word/WordObject.h"

#include <QJsonObject>
#include <map>
#include <vector>

namespace word {

// MsoDocProperties
enum PropertyType : int { PropNumber = 1, PropBoolean = 2, PropDate = 3, PropString = 4, PropFloat = 5 };

struct CustomProperty {
    QString name;
    int type = PropString;
    Variant value;
};

struct DocumentPropertiesData {
    std::map<int, Variant> builtIn;  // the stored built-in properties, by WdBuiltInProperty
    std::vector<CustomProperty> custom;

    QJsonObject toJson() const;
    static DocumentPropertiesData fromJson(const QJsonObject& o);
};

// The built-in properties: number, English name, type, and whether the
// document computes it (statistics) instead of storing it.
struct BuiltInPropertySpec {
    int number;
    const char* name;
    int type;
    bool computed;
};
const std::vector<BuiltInPropertySpec>& builtInPropertySpecs();

class DocumentProperties : public WordObject<DocumentProperties> {
public:
    DocumentProperties(SessionPtr s, std::shared_ptr<Document> doc, bool builtIn)
        : WordObject(std::move(s)), doc(std::move(doc)), builtIn(builtIn) {}
    static const automation::MemberTable<DocumentProperties>& members();
    Document* owningDocument() { return doc.get(); }
    std::shared_ptr<Document> doc;
    bool builtIn;
};

class DocumentProperty : public WordObject<DocumentProperty> {
public:
    DocumentProperty(SessionPtr s, std::shared_ptr<Document> doc, bool builtIn, int number, QString name)
        : WordObject(std::move(s)), doc(std::move(doc)), builtIn(builtIn), number(number), name(std::move(name)) {}
    static const automation::MemberTable<DocumentProperty>& members();
    Document* owningDocument() { return doc.get(); }
    std::shared_ptr<Document> doc;
    bool builtIn;
    int number;    // built-in: WdBuiltInProperty
    QString name;  // custom: its name

    Variant value() const;
    void setValue(const Variant& v);
};

}  // namespace word
