#pragma once
// The data of one embedded object kept in its document (an embedded chart's
// data sheet, a SmartArt graphic's nodes): the object that holds it reads and
// writes it as JSON, so the families that give it an object model do not
// depend on where the document keeps it.

#include <QJsonObject>
#include <functional>
#include <memory>

namespace word {

class Document;

struct EmbeddedSlot {
    std::shared_ptr<Document> doc;                   // the document the object lies in
    std::function<QJsonObject()> read;               // the object's data as kept now
    std::function<void(const QJsonObject&)> write;   // keeps new data (the document is then changed)
};

}  // namespace word
