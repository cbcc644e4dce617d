#pragma once
// The emulation's document file: a workbook written as UTF-8 JSON (see
// README.md in this folder). One format whatever the file's extension; the
// save format number is recorded in it.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace excel {

class Workbook;

constexpr const char* kDocumentMagic = "verandel-workbook";
constexpr int kDocumentVersion = 1;

// The document's bytes.
QByteArray writeDocument(const Workbook& book);
// Fills an empty workbook from a document's bytes; raises 1004 when the
// bytes are not a workbook of this format.
void readDocument(Workbook& book, const QByteArray& bytes);
// A free-standing workbook (no spreadsheet application runs for it), empty
// or read from a document's bytes (1004 when they are not a workbook).
std::shared_ptr<Workbook> freeStandingWorkbook();
std::shared_ptr<Workbook> readFreeStandingWorkbook(const QByteArray& bytes);

// Refuses a file that is no workbook of this application, or a damaged one
// (a member that holds what no member can): 1004, "El formato o la
// extensión del archivo no son válidos…".
[[noreturn]] void notAWorkbook();

// A number of a Long member as a file holds it: a whole number that a Long
// holds. Any other number (a fraction, one past a Long, infinity, not a
// number) answers none, and the reader refuses the file as damaged rather
// than make a Long of it.
std::optional<long> longInFile(double number);
// A colour number as a file holds it (the document or the text form): a
// Long (longInFile), as every colour of the object model is one.
std::optional<long> colourInFile(double number);

// Object families kept outside the cell model (tables, charts, comments ...)
// keep their data in Workbook::extensions under their own key; a family that
// needs to rebuild objects when a document is read registers a loader here.
using DocumentLoader = std::function<void(Workbook& book, const QJsonObject& data)>;
void registerDocumentLoader(const QString& family, DocumentLoader loader);

}  // namespace excel
