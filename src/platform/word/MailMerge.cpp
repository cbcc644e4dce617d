/*
 * Stores a document's mail-merge settings as a JSON object inside the document's extensions. The
 * settings are the main document type, the destination, the active record and an optional workbook
 * source with its connection and query. readMergeTable reads that source as a table by opening the
 * workbook and taking a worksheet's columns named by a simple SELECT. MailMerge,
 * MailMergeDataSource, the field lists and MailMergeFields read the settings afresh with
 * mergeSettings and write them back with setMergeSettings, so they share nothing but the document.
 * MERGEFIELD and greeting-line fields are evaluated through registered evaluators from the active
 * record, or show placeholders when no table can be read. Execute builds one copy of the main
 * document per record and joins the copies with breaks.
 */
#include "platform/word/MailMerge.h"

#include "platform/excel/Document.h"
#include "platform/excel/CellText.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "platform/machine/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/Fields.h"
#include "platform/word/Range.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

namespace word {

using automation::MemberTable;

namespace {

// The key under Document::extensions that holds the settings object written by setMergeSettings.
const QString kFamily = QStringLiteral("mailMerge");
constexpr int kNoSource = -1;            // wdNoMergeInfo
constexpr int kSourceFromOleDb = 5;      // wdMergeInfoFromODSO: a workbook through its provider
constexpr int kNotAMainDocument = -1;    // wdNotAMergeDocument
constexpr int kFormLetters = 0;          // wdFormLetters
// Upper bounds checked by the MainDocumentType and Destination setters.
constexpr int kLastMainDocumentType = 5;  // wdFax
constexpr int kLastDestination = 3;       // wdSendToFax
// Raised through cannotOpen for every failure that happens after the file itself has been found.
constexpr int kSourceCannotOpen = 5922;   // Word could not open the data source
// ActiveRecord's moves (WdMailMergeActiveRecord).
constexpr int kNextRecord = -2, kPreviousRecord = -3, kFirstRecord = -4, kLastRecord = -5;

[[noreturn]] void cannotOpen(const QString& why) { fail(kSourceCannotOpen, QStringLiteral("Word no pudo abrir el origen de datos: %1").arg(why)); }

// A name in backquotes, brackets or double or single quotes, or bare
// without blanks; nothing inside may be a quote of any kind.
std::optional<QString> unquoted(QString t) {
    // Only a matching pair of enclosing quote characters is stripped. A bare name with an inner
    // blank is refused, while a quoted one may keep blanks. For example "[Hoja 1$]" gives "Hoja
    // 1$", and "Hoja 1$" gives nothing. "'a'b'" is stripped to "a'b" and then refused below,
    // because a quote remains.
    t = t.trimmed();
    if (t.size() >= 2) {
        const QChar a = t.front(), b = t.back();
        if ((a == u'`' && b == u'`') || (a == u'[' && b == u']') || (a == u'"' && b == u'"') || (a == u'\'' && b == u'\'')) t = t.mid(1, t.size() - 2);
        else if (t.contains(u' ')) return std::nullopt;
    }
    // A semicolon is refused as well as every quote kind.
    static const QRegularExpression forbidden(QStringLiteral("[`\\[\\]\"';]"));
    // Blank content after stripping is refused, so "``" gives nothing.
    if (t.trimmed().isEmpty() || t.contains(forbidden)) return std::nullopt;
    return t;
}

// A workbook on the machine, read as the spreadsheet reads its documents
// into a free-standing workbook: 5174 when the file is missing, 5922 when it
// is no workbook.
std::shared_ptr<excel::Workbook> openWorkbook(machine::Machine& m, const QString& name) {
    const QString real = m.realPath(name);
    QFile file(real);
    // An empty name, a path that is not a file and a file that cannot be opened all raise
    // kFileNotFound with the name as given.
    if (name.isEmpty() || !QFileInfo(real).isFile() || !file.open(QIODevice::ReadOnly))
        fail(kFileNotFound, QStringLiteral("No se encontró el archivo '%1'.").arg(name));
    // Any language error from the reader becomes the kSourceCannotOpen refusal, so callers see a
    // single error for every file that is not a workbook.
    try {
        return excel::readFreeStandingWorkbook(file.readAll());
    } catch (const vb::Error&) {
        cannotOpen(QStringLiteral("el archivo no es un libro."));
    }
    return {};
}

Variant makeSource(const DocumentPtr& doc) { return automation::make<MailMergeDataSource>(doc->session(), doc); }

// The source's table, or 4605 when the document has none.
MergeTable tableOf(Document& d) {
    // The workbook is read again on every call; nothing is cached.
    const MergeSettings s = mergeSettings(d);
    // A document without a source raises kDocumentProtected.
    if (!s.source) fail(kDocumentProtected, QStringLiteral("Este comando no está disponible porque el documento no tiene un origen de datos."));
    return readMergeTable(d.machine(), *s.source);
}

// The field a MERGEFIELD code names: MERGEFIELD Nombre, or "Nombre completo".
QString mergeFieldName(const QString& code) {
    // A quoted name may contain blanks but no double quote. A bare name ends at the first blank,
    // so switches after it are left out. For example 'MERGEFIELD "Nombre completo" \* MERGEFORMAT'
    // gives Nombre completo. A code without the keyword gives an empty name.
    static const QRegularExpression re(QStringLiteral("^\\s*MERGEFIELD\\s+(\"([^\"]*)\"|(\\S+))"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(code);
    if (!m.hasMatch()) return {};
    return m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
}

// The columns a greeting line's tokens stand for, matched by name.
QString tokenValue(const MergeTable& t, int record, const QString& token) {
    // Each token lists candidate column headers in order. The first candidate present in the table
    // wins, compared without case, even when its value is empty.
    static const std::map<QString, QStringList> names{
        {QStringLiteral("_TITLE0_"), {QStringLiteral("Tratamiento"), QStringLiteral("Título"), QStringLiteral("Titulo"), QStringLiteral("Title")}},
        {QStringLiteral("_FIRST0_"), {QStringLiteral("Nombre"), QStringLiteral("First Name")}},
        {QStringLiteral("_LAST0_"), {QStringLiteral("Apellidos"), QStringLiteral("Apellido"), QStringLiteral("Last Name")}},
        {QStringLiteral("_COMPANY_"), {QStringLiteral("Empresa"), QStringLiteral("Compañía"), QStringLiteral("Company")}},
    };
    const auto it = names.find(token);
    // Tokens outside this table, such as _BEFORE_, give empty text.
    if (it == names.end()) return {};
    for (const QString& n : it->second)
        for (const QString& f : t.fields)
            if (f.compare(n, Qt::CaseInsensitive) == 0) return t.value(record, f);
    return {};
}

// A greeting line: its \f format, "<<_BEFORE_ Estimado >><<_TITLE0_>><< _LAST0_>><<_AFTER_ :>>",
// with the record's values (a group whose value is empty writes nothing);
// the \e text when no name is known.
QString greetingOf(const QString& code, const MergeTable* t, int record) {
    static const QRegularExpression format(QStringLiteral("\\\\f\\s+\"([^\"]*)\""));
    static const QRegularExpression other(QStringLiteral("\\\\e\\s+\"([^\"]*)\""));
    static const QRegularExpression group(QStringLiteral("<<(.*?)>>"));
    static const QRegularExpression token(QStringLiteral("_[A-Z]+[0-9]*_"));
    // Read before the table check, but used only when no name token produced a value.
    const QString alternative = other.match(code).captured(1);
    // Without a table, the field shows a fixed placeholder rather than the \e text.
    if (!t) return QStringLiteral("«Línea de saludo»");
    QString out;
    bool named = false;
    // Groups come only from the \f format. A code without \f yields no groups, so the result is
    // the \e text, or empty.
    for (auto it = group.globalMatch(format.match(code).captured(1)); it.hasNext();) {
        const QString g = it.next().captured(1);
        const auto tk = token.match(g);
        // A group without any token is skipped together with its literal text.
        if (!tk.hasMatch()) continue;
        const QString name = tk.captured(0);
        QString literal = g;
        literal.remove(tk.capturedStart(0), tk.capturedLength(0));
        // _BEFORE_ and _AFTER_ always add their literal, minus one leading blank. If no name is
        // found, the whole output is replaced by the alternative anyway.
        if (name == QLatin1String("_BEFORE_") || name == QLatin1String("_AFTER_")) {
            if (literal.startsWith(u' ')) literal.remove(0, 1);
            out += literal;
            continue;
        }
        const QString value = tokenValue(*t, record, name);
        // An empty value drops the whole group, literal text included.
        if (value.isEmpty()) continue;
        named = true;
        // The text around the token stays in place. With Title "Sr." and Last "Pérez", the format
        // in the comment above gives "Estimado " + "Sr." + " Pérez" + ":", that is "Estimado Sr.
        // Pérez:".
        out += g.left(tk.capturedStart(0)) + value + g.mid(tk.capturedEnd(0));
    }
    return named ? out : alternative;
}

// The table and record a field of a document shows, when it has a source.
std::optional<MergeTable> shownTable(const Document* d, int& record) {
    // Without a document, session or machine there is no table, and the fields show placeholders.
    if (!d || !d->session() || !d->session()->machine) return std::nullopt;
    const MergeSettings s = mergeSettings(*d);
    if (!s.source) return std::nullopt;
    try {
        MergeTable t = readMergeTable(*d->session()->machine, *s.source);
        // A source without records also leaves the fields showing placeholders.
        if (t.records.empty()) return std::nullopt;
        // The stored active record is clamped to the table without being rewritten: a record 9
        // kept against a source now holding 5 records shows record 5.
        record = std::clamp(s.activeRecord, 1, int(t.records.size()));
        return t;
    } catch (const vb::Error&) {
        return std::nullopt;  // a source gone shows the fields' names
    }
}

std::optional<FieldValue> evaluateMergeField(const FieldContext& ctx) {
    const QString name = mergeFieldName(ctx.field.code);
    int record = 1;
    const auto t = shownTable(ctx.doc, record);
    // Without a table the field shows its own name in guillemets, for example «Nombre».
    if (!t) return FieldValue{QStringLiteral("«%1»").arg(name)};
    // A name that matches no column gives empty text through MergeTable::value.
    return FieldValue{t->value(record, name)};
}

std::optional<FieldValue> evaluateGreetingLine(const FieldContext& ctx) {
    int record = 1;
    const auto t = shownTable(ctx.doc, record);
    return FieldValue{greetingOf(ctx.field.code, t ? &*t : nullptr, record)};
}

// Runs once during static initialization; the flag exists only so that the lambda is called.
[[maybe_unused]] const bool kEvaluatorsRegistered = [] {
    registerFieldEvaluator(wd::FieldMergeField, evaluateMergeField);
    registerFieldEvaluator(wd::FieldGreetingLine, evaluateGreetingLine);
    return true;
}();

bool isMergeField(const FieldData& f) {
    const int type = fieldTypeOfCode(f.code);
    return type == wd::FieldMergeField || type == wd::FieldGreetingLine;
}

// Works every field of a document out again (its merge fields show the active record).
void updateAllFields(Document& d) {
    // Only live merge and greeting-line fields are recomputed; other fields keep their results.
    for (FieldData& f : d.content.fields)
        if (!f.span->dropped && isMergeField(f)) updateField(&d, d.content, f);
    d.content.touch();
}

// A copy of the main document with every merge field replaced by its text for one record.
std::shared_ptr<Document> letterFor(Document& main, const QJsonObject& json, const MergeTable& t, int record) {
    // Built from the prepared JSON rather than from main, so each letter is a separate document
    // without the parts executeToNewDocument removed.
    auto letter = std::make_shared<Document>(main.session());
    documentFromJson(*letter, json);
    TextDocument& c = letter->content;
    for (FieldData& f : c.fields) {
        if (f.span->dropped || !isMergeField(f)) continue;
        // Merge fields take the record's column value; greeting lines are composed by greetingOf
        // against the same record.
        const QString text = fieldTypeOfCode(f.code) == wd::FieldMergeField ? t.value(record, mergeFieldName(f.code)) : greetingOf(f.code, &t, record);
        c.setFieldResult(f, text);
        // The span is marked dropped so the result text stays and the field entry goes; prune then
        // runs once, after every field is marked.
        f.span->dropped = true;  // the merged text stays, the field goes
    }
    c.prune();
    return letter;
}

// Appends a letter to the merged document, on a new page, with its formats,
// tables and other fields.
void appendLetter(Document& out, Document& letter) {
    TextDocument& o = out.content;
    const TextDocument& l = letter.content;
    const Story& from = *l.main();
    const StoryPtr& to = o.main();
    // The point just before the story's final paragraph mark, where the letter is inserted.
    const int at = to->length() - 1;  // before the final mark
    const std::uint32_t finalPara = to->paraFormat(at);
    // The inserted text is a paragraph mark ending the previous letter, a break character, then
    // the letter's text without its final mark. With an output of length 11, at is 10: the mark
    // lands at 10, the break at 11, and the letter's character i at 12 + i.
    const QString body = QChar(wd::kParagraphMark) + QString(QChar(wd::kBreak)) + from.text().left(from.length() - 1);
    to->replace(at, at, body, to->charFormat(at), finalPara);
    // The new mark at "at" takes the format the final mark had, so the previous letter's last
    // paragraph keeps its look.
    to->setParaFormat(at, finalPara);  // the last paragraph of the letter before
    const int offset = at + 2;
    // The break at at+1 takes the letter's first character and paragraph formats. Formats are
    // interned into the output's tables because format indexes differ between documents.
    to->setCharFormat(at + 1, o.charFormats.intern(l.charFormats.at(from.charFormat(0))));
    to->setParaFormat(at + 1, o.paraFormats.intern(l.paraFormats.at(from.paraFormat(0))));
    // The loop runs to from.length(), one past the copied text, so the letter's final mark passes
    // its formats to the output's final mark, which now sits at offset + length - 1.
    for (int i = 0; i < from.length(); ++i) {
        to->setCharFormat(offset + i, o.charFormats.intern(l.charFormats.at(from.charFormat(i))));
        to->setParaFormat(offset + i, o.paraFormats.intern(l.paraFormats.at(from.paraFormat(i))));
    }
    for (const TableData& t : l.tables)
        o.tables.push_back({to->track(t.span->start + offset, t.span->end + offset, true), t.cellsPerRow, t.properties});
    // Only main-story fields that are not dropped are copied, so merged fields never reappear.
    for (const FieldData& f : l.fields)
        if (f.story == l.main() && !f.span->dropped)
            o.fields.push_back({to, to->track(f.span->start + offset, f.span->end + offset, true), f.code, f.locked});
    to->touch();
    o.touch();
}

// Execute to a new document: one letter per record, each on a new page.
void executeToNewDocument(Document& main, const MergeTable& t, int type) {
    Application& app = main.app();
    QJsonObject json = documentToJson(main);
    // The merge settings are removed so the letters are not main documents. Bookmarks, comments,
    // revisions and XML nodes are left out of every letter.
    QJsonObject extensions = json.value(QStringLiteral("extensions")).toObject();
    extensions.remove(kFamily);
    json[QStringLiteral("extensions")] = extensions;
    json.remove(QStringLiteral("bookmarks"));
    json.remove(QStringLiteral("comments"));
    json.remove(QStringLiteral("revisions"));
    json.remove(QStringLiteral("xmlNodes"));
    // A new blank document, whose default name is kept for its trailing number.
    const DocumentPtr out = app.add(QString(), false);
    const QString name = out->name;
    // The first record replaces the new document's whole content, and later records are appended.
    // With zero records, record 1 still produces one letter: MergeTable::value returns empty past
    // the table, and greeting lines fall back to their \e text.
    documentFromJson(*out, documentToJson(*letterFor(main, json, t, 1)));
    for (int r = 2; r <= int(t.records.size()); ++r) appendLetter(*out, *letterFor(main, json, t, r));
    // Indexed by the main document type, clamped to this list's range.
    static const QStringList stems{QStringLiteral("Cartas"), QStringLiteral("Etiquetas"), QStringLiteral("Sobres"), QStringLiteral("Catálogo"),
                                   QStringLiteral("Cartas"), QStringLiteral("Cartas")};
    QString number = name;
    // Leading non-digits are removed, so with type 1 a name "Documento3" becomes "Etiquetas3".
    number.remove(QRegularExpression(QStringLiteral("^\\D+")));
    out->name = stems.at(std::clamp(type, 0, int(stems.size()) - 1)) + number;
    out->type = wd::TypeDocument;
    out->fileFormat = wd::FormatXMLDocument;
    out->compatibilityMode = wd::Word2010;
    out->markChanged();
    app.changed();
}

}  // namespace

// Accepts only "SELECT columns FROM table" with an optional trailing semicolon. The table must end
// in $, which is removed to give the sheet. For example "SELECT Nombre, `Apellidos` FROM
// `Hoja1$`;" gives sheet Hoja1 and columns Nombre and Apellidos.
std::optional<MergeQuery> parseMergeQuery(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("^\\s*SELECT\\s+(.+?)\\s+FROM\\s+(.+?)\\s*;?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    const auto table = unquoted(m.captured(2));
    // A bare "$" is refused because no sheet name would remain.
    if (!table || !table->endsWith(u'$') || table->size() < 2) return std::nullopt;
    MergeQuery q{table->chopped(1), {}};
    const QString columns = m.captured(1).trimmed();
    // "*" means every column and is kept as an empty list.
    if (columns != QLatin1String("*")) {
        for (const QString& c : columns.split(u',')) {
            const auto name = unquoted(c);
            if (!name) return std::nullopt;
            // Trimmed again because quoted names may carry blanks inside their quotes.
            q.columns << name->trimmed();
        }
    }
    return q;
}

// Builds, for all columns of one sheet, the form that parseMergeQuery reads.
QString sheetQuery(const QString& sheet) { return QStringLiteral("SELECT * FROM `%1$`").arg(sheet); }

MergeSettings mergeSettings(const Document& doc) {
    const QJsonObject o = doc.extensions.value(kFamily).toObject();
    MergeSettings s;
    // Defaults when nothing is stored: not a main document, destination 0 and active record 1.
    s.mainDocumentType = o.value(QStringLiteral("mainDocumentType")).toInt(kNotAMainDocument);
    s.destination = o.value(QStringLiteral("destination")).toInt(0);
    s.activeRecord = o.value(QStringLiteral("activeRecord")).toInt(1);
    const QJsonObject src = o.value(QStringLiteral("source")).toObject();
    // A source exists only when the stored object is not empty.
    if (!src.isEmpty())
        s.source = MergeSourceData{src.value(QStringLiteral("name")).toString(), src.value(QStringLiteral("connection")).toString(),
                                   src.value(QStringLiteral("query")).toString()};
    return s;
}

void setMergeSettings(Document& doc, const MergeSettings& s) {
    // A document that is neither a main document nor has a source loses the entry entirely,
    // whatever its destination or active record.
    if (s.mainDocumentType == kNotAMainDocument && !s.source) {
        doc.extensions.remove(kFamily);
        return;
    }
    QJsonObject o{{QStringLiteral("mainDocumentType"), s.mainDocumentType},
                  {QStringLiteral("destination"), s.destination},
                  {QStringLiteral("activeRecord"), s.activeRecord}};
    if (s.source)
        o[QStringLiteral("source")] = QJsonObject{{QStringLiteral("name"), s.source->name},
                                                  {QStringLiteral("connection"), s.source->connection},
                                                  {QStringLiteral("query"), s.source->query}};
    doc.extensions[kFamily] = o;
}

QString MergeTable::value(int record, const QString& field) const {
    // An out-of-range record gives empty text. The first field matching without case wins, and a
    // record shorter than the fields gives empty text through QStringList::value.
    if (record < 1 || record > int(records.size())) return {};
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0) return records[record - 1].value(i);
    return {};
}

MergeTable readMergeTable(machine::Machine& m, const MergeSourceData& source) {
    // The workbook is read from disk on every call. A missing file raises kFileNotFound, and every
    // other problem raises kSourceCannotOpen.
    const auto book = openWorkbook(m, source.name);
    const auto query = parseMergeQuery(source.query);
    if (!query) cannotOpen(QStringLiteral("la consulta no se puede leer."));
    excel::SheetBase* base = book->sheetNamed(query->sheet);
    auto* sheet = dynamic_cast<excel::Worksheet*>(base);
    // A sheet that exists but is not a worksheet fails in the same way as a missing one.
    if (!sheet) cannotOpen(QStringLiteral("el libro no tiene la hoja %1.").arg(query->sheet));
    const excel::Area used = sheet->usedArea();
    // Cells are read as their displayed text, through each cell's number format.
    auto shown = [&](int r, int c) { return excel::cellText(sheet->value(r, c), sheet->format(r, c).numberFormat); };
    // The header row: the fields, as far as they have names.
    std::vector<int> columns;
    QStringList names;
    // The header row is the first row of the used area. Blank headers are skipped, so columns maps
    // each name's index to its sheet column.
    for (int c = used.col1; c <= used.col2; ++c) {
        const QString name = shown(used.row1, c).trimmed();
        if (name.isEmpty()) continue;
        columns.push_back(c);
        names << name;
    }
    std::vector<int> picked;
    if (query->columns.isEmpty()) {
        for (int i = 0; i < int(columns.size()); ++i) picked.push_back(i);
    } else {
        for (const QString& wanted : query->columns) {
            // A whole-name match that ignores case; escape stops regex characters in the name from
            // acting as patterns. When headers repeat, the first one wins.
            const int i = int(names.indexOf(QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(wanted)),
                                                               QRegularExpression::CaseInsensitiveOption)));
            if (i < 0) cannotOpen(QStringLiteral("la hoja no tiene el campo %1.").arg(wanted));
            picked.push_back(i);
        }
    }
    MergeTable t;
    // Fields follow the query's order, and a column named twice appears twice.
    for (int i : picked) t.fields << names.at(i);
    for (int r = used.row1 + 1; r <= used.row2; ++r) {
        QStringList record;
        bool any = false;
        for (int i : picked) {
            record << shown(r, columns[i]);
            // Rows empty in every picked column are skipped, so record numbers count only the rows
            // kept.
            any = any || !record.back().isEmpty();
        }
        if (any) t.records.push_back(record);
    }
    return t;
}

Variant makeMailMerge(const DocumentPtr& doc) {
    // A closed document is rejected before any object is made.
    doc->checkOpen();
    return automation::make<MailMerge>(doc->session(), doc);
}

void mailMergeFromText(Document& doc, const std::vector<std::pair<QString, QString>>& settings) {
    MergeSettings s = mergeSettings(doc);
    MergeSourceData src;
    // A later duplicate key overwrites an earlier one. An unknown key stops reading with a runtime
    // error rather than a language error.
    for (const auto& [k, v] : settings) {
        if (k == QLatin1String("type")) s.mainDocumentType = v.toInt();
        else if (k == QLatin1String("destination")) s.destination = v.toInt();
        else if (k == QLatin1String("source")) src.name = v;
        else if (k == QLatin1String("connection")) src.connection = v;
        else if (k == QLatin1String("query")) src.query = v;
        else throw std::runtime_error(QStringLiteral("unknown mail-merge setting '%1'").arg(k).toStdString());
    }
    // The source is set only when a name is given; a connection or query without a name is
    // ignored, and any existing source stays.
    if (!src.name.isEmpty()) {
        // The query is checked only for its form here; the workbook is not opened.
        if (!parseMergeQuery(src.query)) throw std::runtime_error("a mail-merge source needs a query naming a sheet");
        s.source = src;
    }
    setMergeSettings(doc, s);
}

// ---- MailMerge ------------------------------------------------------------------------------

const MemberTable<MailMerge>& MailMerge::members() {
    static const auto table = MemberTable<MailMerge>(QStringLiteral("MailMerge"))
        .prop(QStringLiteral("MainDocumentType"), [](MailMerge& m, const Args&) {
                  m.doc->checkOpen();
                  return Variant(mergeSettings(*m.doc).mainDocumentType);
              },
              [](MailMerge& m, const Args&, const Variant& v) {
                  m.doc->checkOpen();
                  const int type = vb::toLong(v);
                  // Accepted values run from kNotAMainDocument (-1) to kLastMainDocumentType.
                  if (type < kNotAMainDocument || type > kLastMainDocumentType) outOfRange();
                  MergeSettings s = mergeSettings(*m.doc);
                  s.mainDocumentType = type;
                  // Dropping the source as well makes setMergeSettings remove the whole entry.
                  if (type == kNotAMainDocument) s.source.reset();  // a normal document again
                  setMergeSettings(*m.doc, s);
                  m.app().changed();
              })
        // OpenDataSource(Name, Format, ConfirmConversions, ReadOnly, LinkToSource,
        // AddToRecentFiles, PasswordDocument, PasswordTemplate, Revert,
        // WritePasswordDocument, WritePasswordTemplate, Connection, SQLStatement, ...).
        // Without a statement the workbook's first sheet is taken, as there is
        // no one to ask which.
        .change(QStringLiteral("OpenDataSource"), [](MailMerge& m, const Args& a) {
            Document& d = *m.doc;
            d.checkOpen();
            QString name = vb::toText(a.at(0, QStringLiteral("Name"))).trimmed();
            // A name without a backslash is taken relative to the application's current directory;
            // a name with one is used as given.
            if (!name.isEmpty() && !name.contains(u'\\')) name = m.app().currentDirectory() + u'\\' + name;
            // Positions 11 and 12 are Connection and SQLStatement in the argument list above,
            // counted from 0.
            const QString connection = vb::toText(argOr(a, 11, QStringLiteral("Connection"), QString()));
            QString sql = vb::toText(argOr(a, 12, QStringLiteral("SQLStatement"), QString())).trimmed();
            MergeSourceData src{name, connection, sql};
            if (sql.isEmpty()) {
                // Hoja1 is the fallback until a worksheet is found; the workbook is opened here
                // only to find its first worksheet.
                src.query = sheetQuery(QStringLiteral("Hoja1"));
                const auto book = openWorkbook(m.machine(), name);
                for (excel::SheetBase* s : book->sheets())
                    if (dynamic_cast<excel::Worksheet*>(s)) {
                        src.query = sheetQuery(s->name);
                        break;
                    }
            }
            // Read once only as a check, and the table is discarded. On failure nothing has been
            // stored yet.
            readMergeTable(m.machine(), src);  // refuses what cannot be read
            MergeSettings s = mergeSettings(d);
            s.source = src;
            s.activeRecord = 1;
            // A normal document becomes form letters; an existing main document type is kept.
            if (s.mainDocumentType == kNotAMainDocument) s.mainDocumentType = kFormLetters;
            setMergeSettings(d, s);
            // The fields then show record 1 of the new source.
            updateAllFields(d);
            m.app().changed();
            return Variant();
        })
        .prop(QStringLiteral("DataSource"), [](MailMerge& m, const Args&) {
            m.doc->checkOpen();
            return makeSource(m.doc);
        })
        .prop(QStringLiteral("Fields"), [](MailMerge& m, const Args&) {
            m.doc->checkOpen();
            return automation::make<MailMergeFields>(m.session(), m.doc);
        })
        .prop(QStringLiteral("Destination"), [](MailMerge& m, const Args&) { return Variant(mergeSettings(*m.doc).destination); },
              [](MailMerge& m, const Args&, const Variant& v) {
                  const int destination = vb::toLong(v);
                  if (destination < 0 || destination > kLastDestination) outOfRange();
                  MergeSettings s = mergeSettings(*m.doc);
                  // Only a main document accepts a destination; the value itself is checked first.
                  if (s.mainDocumentType == kNotAMainDocument) fail(kDocumentProtected, QStringLiteral("El documento no es un documento principal de combinación."));
                  s.destination = destination;
                  setMergeSettings(*m.doc, s);
              })
        // WdMailMergeState: 0 a normal document, 1 a main document alone, 2 with its source.
        .prop(QStringLiteral("State"), [](MailMerge& m, const Args&) {
            m.doc->checkOpen();
            const MergeSettings s = mergeSettings(*m.doc);
            // A main document without a source reports 1, one with a source reports 2.
            if (s.mainDocumentType == kNotAMainDocument) return Variant(0);
            return Variant(s.source ? 2 : 1);
        })
        // A new document holds the letters; the other destinations have no
        // printer, mail or fax here and send nothing.
        .method(QStringLiteral("Execute"), [](MailMerge& m, const Args&) {
            Document& d = *m.doc;
            d.checkOpen();
            const MergeSettings s = mergeSettings(d);
            if (s.mainDocumentType == kNotAMainDocument || !s.source)
                fail(kDocumentProtected, QStringLiteral("Este método no está disponible porque el documento no tiene un origen de datos."));
            const MergeTable t = readMergeTable(m.machine(), *s.source);
            // Only destination 0 produces output. The table is still read for the others, so an
            // unreadable source fails even when nothing would be sent.
            if (s.destination == 0) executeToNewDocument(d, t, s.mainDocumentType);
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](MailMerge& m, const Args&) { return m.app().self(); })
        .prop(QStringLiteral("Parent"), [](MailMerge& m, const Args&) { return m.doc->self(); });
    return table;
}

// ---- MailMergeDataSource -------------------------------------------------------------------

const MemberTable<MailMergeDataSource>& MailMergeDataSource::members() {
    static const auto table = MemberTable<MailMergeDataSource>(QStringLiteral("MailMergeDataSource"))
        .prop(QStringLiteral("Type"), [](MailMergeDataSource& s, const Args&) {
            s.doc->checkOpen();
            return Variant(mergeSettings(*s.doc).source ? kSourceFromOleDb : kNoSource);
        })
        .prop(QStringLiteral("Name"), [](MailMergeDataSource& s, const Args&) {
            s.doc->checkOpen();
            const auto src = mergeSettings(*s.doc).source;
            return Variant(src ? src->name : QString());
        })
        .prop(QStringLiteral("ConnectString"), [](MailMergeDataSource& s, const Args&) {
            s.doc->checkOpen();
            const auto src = mergeSettings(*s.doc).source;
            return Variant(src ? src->connection : QString());
        })
        .prop(QStringLiteral("QueryString"),
              [](MailMergeDataSource& s, const Args&) {
                  s.doc->checkOpen();
                  const auto src = mergeSettings(*s.doc).source;
                  return Variant(src ? src->query : QString());
              },
              // A new query must read and name a sheet of the same workbook.
              [](MailMergeDataSource& s, const Args&, const Variant& v) {
                  // The new query is checked against the same workbook name and connection before
                  // anything is stored, and the active record goes back to 1.
                  MergeSettings settings = mergeSettings(*s.doc);
                  if (!settings.source) fail(kDocumentProtected, QStringLiteral("El documento no tiene un origen de datos."));
                  MergeSourceData src = *settings.source;
                  src.query = vb::toText(v);
                  readMergeTable(s.machine(), src);
                  settings.source = src;
                  settings.activeRecord = 1;
                  setMergeSettings(*s.doc, settings);
                  updateAllFields(*s.doc);
              })
        .prop(QStringLiteral("FieldNames"), [](MailMergeDataSource& s, const Args&) {
            // Read only to fail early when there is no source or it cannot be read; the list reads
            // the table again on each use.
            tableOf(*s.doc);
            return automation::make<MailMergeFieldList>(s.session(), s.doc, false);
        })
        .prop(QStringLiteral("DataFields"), [](MailMergeDataSource& s, const Args&) {
            tableOf(*s.doc);
            return automation::make<MailMergeFieldList>(s.session(), s.doc, true);
        })
        .prop(QStringLiteral("RecordCount"), [](MailMergeDataSource& s, const Args&) { return Variant(int(tableOf(*s.doc).records.size())); })
        .prop(QStringLiteral("ActiveRecord"),
              [](MailMergeDataSource& s, const Args&) {
                  tableOf(*s.doc);
                  return Variant(mergeSettings(*s.doc).activeRecord);
              },
              [](MailMergeDataSource& s, const Args&, const Variant& v) {
                  // The table is read first, so a source error comes before any range check.
                  const int count = int(tableOf(*s.doc).records.size());
                  MergeSettings settings = mergeSettings(*s.doc);
                  int r = vb::toLong(v);
                  // With active record 3 of 5, kNextRecord gives 4 and kLastRecord gives 5.
                  // kNextRecord at 5 gives 6, which fails the range check rather than wrapping.
                  if (r == kNextRecord) r = settings.activeRecord + 1;
                  else if (r == kPreviousRecord) r = settings.activeRecord - 1;
                  else if (r == kFirstRecord) r = 1;
                  else if (r == kLastRecord) r = count;
                  // Any other value is taken as a record number.
                  if (r < 1 || r > count) outOfRange();
                  settings.activeRecord = r;
                  setMergeSettings(*s.doc, settings);
                  updateAllFields(*s.doc);
                  s.app().changed();
              })
        // The document stops being merged from it.
        .change(QStringLiteral("Close"), [](MailMergeDataSource& s, const Args&) {
            MergeSettings settings = mergeSettings(*s.doc);
            // The main document type stays, so State becomes 1, and the updated fields show
            // placeholders.
            settings.source.reset();
            setMergeSettings(*s.doc, settings);
            updateAllFields(*s.doc);
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](MailMergeDataSource& s, const Args&) { return s.app().self(); })
        .prop(QStringLiteral("Parent"), [](MailMergeDataSource& s, const Args&) { return s.doc->self(); });
    return table;
}

const MemberTable<MailMergeFieldList>& MailMergeFieldList::members() {
    static const auto table = MemberTable<MailMergeFieldList>(QStringLiteral("MailMergeDataFields"))
        .prop(QStringLiteral("Count"), [](MailMergeFieldList& l, const Args&) { return Variant(int(tableOf(*l.doc).fields.size())); })
        // By position or by the field's name.
        .method(QStringLiteral("Item"), [](MailMergeFieldList& l, const Args& a) {
            // The table and the active record are read on each Item call.
            const MergeTable t = tableOf(*l.doc);
            const int record = mergeSettings(*l.doc).activeRecord;
            // One callback builds the item for a 1-based position, the other gives the name at
            // that position.
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(t.fields.size()),
                [&](int i) {
                    const QString name = t.fields.at(i - 1);
                    // FieldNames items carry empty values; DataFields items carry the active
                    // record's value at creation.
                    return automation::make<MailMergeFieldItem>(l.session(), name, l.withValues ? t.value(record, name) : QString(), i);
                },
                [&](int i) { return t.fields.at(i - 1); });
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

const MemberTable<MailMergeFieldItem>& MailMergeFieldItem::members() {
    static const auto table = MemberTable<MailMergeFieldItem>(QStringLiteral("MailMergeDataField"))
        .prop(QStringLiteral("Name"), [](MailMergeFieldItem& f, const Args&) { return Variant(f.name); })
        .prop(QStringLiteral("Value"), [](MailMergeFieldItem& f, const Args&) { return Variant(f.value); })
        .prop(QStringLiteral("Index"), [](MailMergeFieldItem& f, const Args&) { return Variant(f.index); })
        .defaultMember(QStringLiteral("Value"));
    return table;
}

// ---- MailMergeFields -------------------------------------------------------------------

const MemberTable<MailMergeFields>& MailMergeFields::members() {
    // Recomputed on each call: the fields in the whole main story, filtered to merge and
    // greeting-line fields.
    auto list = [](MailMergeFields& f) {
        f.doc->checkOpen();
        std::vector<SpanPtr> out;
        for (FieldData* d : f.doc->content.fieldsIn(*f.doc->content.main(), 0, f.doc->content.main()->length()))
            if (isMergeField(*d)) out.push_back(d->span);
        return out;
    };
    static const auto table = MemberTable<MailMergeFields>(QStringLiteral("MailMergeFields"))
        .prop(QStringLiteral("Count"), [list](MailMergeFields& f, const Args&) { return Variant(int(list(f).size())); })
        .method(QStringLiteral("Item"), [list](MailMergeFields& f, const Args& a) {
            const auto spans = list(f);
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            // Positions are 1-based, and an index outside the list raises missingMember.
            if (i < 1 || i > int(spans.size())) missingMember();
            return automation::make<Field>(f.session(), f.doc, spans[i - 1]);
        })
        .defaultMember(QStringLiteral("Item"))
        // Add(Range, Name): a MERGEFIELD of that name in place of the range.
        .change(QStringLiteral("Add"), [](MailMergeFields& f, const Args& a) {
            Document& d = *f.doc;
            d.checkOpen();
            d.checkEditable();
            const TextSpan span = spanArgument(a.at(0, QStringLiteral("Range")), f.doc);
            QString name = vb::toText(a.at(1, QStringLiteral("Name"))).trimmed();
            // A double quote cannot appear inside the quoted form, so such a name is refused.
            if (name.isEmpty() || name.contains(u'"')) fail(kCommandFailed, QStringLiteral("El nombre del campo de combinación no es válido."));
            // A name with blanks is quoted so that mergeFieldName reads it back whole.
            if (name.contains(u' ')) name = u'"' + name + u'"';
            // The field replaces the given range of the range's story.
            FieldData& added = insertField(&d, d.content, span.story, span.start(), span.end(), QStringLiteral("MERGEFIELD %1").arg(name));
            return automation::make<Field>(f.session(), f.doc, added.span);
        })
        .prop(QStringLiteral("Application"), [](MailMergeFields& f, const Args&) { return f.app().self(); })
        .prop(QStringLiteral("Parent"), [](MailMergeFields& f, const Args&) { return f.doc->self(); });
    return table;
}

}  // namespace word
