/*
 * Turns the catalogue's text into Category, Item and Detail records in one pass over its lines.
 * Each line is first tried as a section header, [TDF], [Preg N] or [DET N] in any letter case. A
 * header closes the previous item through finishItem, which checks the item's required fields, and
 * it chooses how the lines that follow are read. The first fault throws a ParseError carrying the
 * 1-based line number, so no partial catalogue is returned. load only reads a file as UTF-8 and
 * passes its text to parse.
 */
#include "shell/catalogue/Catalogue.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace shell::catalogue {

ParseError::ParseError(int l, const QString& message)
    : std::runtime_error(("line " + QString::number(l) + ": " + message).toStdString()), line(l) {}

// A linear search that returns the first item with that id, or nullptr. parse refuses duplicate
// ids, so in a parsed catalogue the first match is the only one.
const Item* Catalogue::item(int id) const {
    for (const Item& i : items)
        if (i.id == id) return &i;
    return nullptr;
}

namespace {

// Surrounding blanks are ignored. An empty cell or text such as "12a" fails to convert and throws,
// naming the field given in `what`.
int toInt(const QString& text, int line, const QString& what) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) throw ParseError(line, what + " is not a whole number: \"" + text.trimmed() + "\"");
    return v;
}

// A blank cell means absent rather than zero: an empty TOTALREAL cell gives nullopt, while any
// other text must convert or throw.
std::optional<int> toOptionalInt(const QString& text, int line, const QString& what) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    return toInt(text, line, what);
}

QStringList splitCells(const QString& text) {
    QStringList cells = text.split(QLatin1Char('|'));
    for (QString& c : cells) c = c.trimmed();
    return cells;
}

// Any key that begins with "det" comes here, so a key such as "Detalle" throws as unknown. The
// number after DET is the sub-item, and the id comes from the enclosing section: "DET 2 = A | B |
// C" inside [Preg 12] gives Detail{12, 2, "A", "B", "C"}.
Detail parseDetail(int id, const QString& key, const QString& value, int line) {
    static const QRegularExpression detKey(QStringLiteral("^DET\\s+(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    auto m = detKey.match(key);
    if (!m.hasMatch()) throw ParseError(line, "unknown field \"" + key + "\"");
    const QStringList cells = splitCells(value);
    if (cells.size() != 3) throw ParseError(line, QStringLiteral("a DET row needs Categoria | Tema | SubTema"));
    return Detail{id, m.captured(1).toInt(), cells[0], cells[1], cells[2]};
}

}  // namespace

Catalogue parse(const QString& text) {
    // Group 2 holds the id of a Preg header and group 3 the id of a DET header. Only one of them
    // is non-empty, which is how the branches below tell the two apart.
    static const QRegularExpression sectionRe(QStringLiteral("^\\[(TDF|Preg\\s+(\\d+)|DET\\s+(\\d+))\\]\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    Catalogue cat;
    const QStringList lines = text.split(QLatin1Char('\n'));

    enum class Section { None, Tdf, Preg, Det } section = Section::None;
    // Points at the last element of cat.items while a Preg section is open, and is null in TDF and
    // DET sections. It is reassigned right after every push_back, so a vector reallocation never
    // leaves it stale.
    Item* item = nullptr;
    int currentId = 0;
    bool inQuest = false;
    QStringList questLines;
    QSet<int> itemIds;
    QSet<QString> seenFields;
    int sectionLine = 0;

    // Runs at each header and once more after the last line. It closes a quest block by dropping
    // trailing blank lines and joining the rest with CRLF. A missing field is reported at the
    // section's header line. DET rows are not recorded in seenFields, so they may repeat and never
    // count toward a requirement.
    auto finishItem = [&]() {
        if (section != Section::Preg || !item) return;
        if (inQuest) {
            while (!questLines.isEmpty() && questLines.last().trimmed().isEmpty()) questLines.removeLast();
            item->quest = questLines.join(QStringLiteral("\r\n"));
        }
        for (const char* required : {"archivo", "categoria", "incisos", "quest"})
            if (!seenFields.contains(QLatin1String(required)))
                throw ParseError(sectionLine, QStringLiteral("item %1 lacks %2").arg(item->id).arg(QLatin1String(required)));
        inQuest = false;
        questLines.clear();
        seenFields.clear();
    };

    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);

        auto sm = sectionRe.match(line);
        if (sm.hasMatch()) {
            finishItem();
            sectionLine = lineNo;
            const QString head = sm.captured(1);
            if (head.compare(QLatin1String("TDF"), Qt::CaseInsensitive) == 0) {
                section = Section::Tdf;
            } else if (!sm.captured(2).isEmpty()) {
                section = Section::Preg;
                currentId = sm.captured(2).toInt();
                if (itemIds.contains(currentId)) throw ParseError(lineNo, QStringLiteral("item %1 twice").arg(currentId));
                itemIds.insert(currentId);
                cat.items.push_back(Item{});
                item = &cat.items.back();
                item->id = currentId;
                // No defaults to the section's id and changes only when a No field follows.
                item->no = currentId;
            } else {
                section = Section::Det;
                currentId = sm.captured(3).toInt();
                item = nullptr;
            }
            continue;
        }

        // Once a Quest field starts, every line up to the next header belongs to its text
        // verbatim. This includes blank lines, lines starting with '#' and lines containing '='.
        if (inQuest) {
            questLines.append(line);
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;

        switch (section) {
        case Section::None:
            throw ParseError(lineNo, QStringLiteral("text before the first section"));
        case Section::Tdf: {
            const QStringList cells = splitCells(trimmed);
            if (cells.size() < 3 || cells.size() > 4)
                throw ParseError(lineNo, QStringLiteral("a TDF row needs Categoria | Apariciones | Total [| TOTALREAL]"));
            Category c;
            c.categoria = cells[0];
            c.apariciones = toInt(cells[1], lineNo, QStringLiteral("Apariciones"));
            c.total = toInt(cells[2], lineNo, QStringLiteral("Total"));
            if (cells.size() == 4) c.totalReal = toOptionalInt(cells[3], lineNo, QStringLiteral("TOTALREAL"));
            cat.categories.push_back(c);
            break;
        }
        case Section::Preg:
        case Section::Det: {
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq < 0) throw ParseError(lineNo, QStringLiteral("expected Name = value"));
            const QString key = line.left(eq).trimmed();
            const QString value = line.mid(eq + 1).trimmed();
            // Field names match in any case, so "Archivo" followed by "ARCHIVO" counts as a
            // duplicate.
            const QString k = key.toLower();
            if (k.startsWith(QLatin1String("det"))) {
                cat.details.push_back(parseDetail(currentId, key, value, lineNo));
                break;
            }
            if (section == Section::Det) throw ParseError(lineNo, "unknown field \"" + key + "\"");
            if (seenFields.contains(k)) throw ParseError(lineNo, "field \"" + key + "\" twice");
            seenFields.insert(k);
            if (k == QLatin1String("archivo")) item->archivo = value;
            else if (k == QLatin1String("categoria")) item->categoria = value;
            else if (k == QLatin1String("incisos")) item->incisos = toInt(value, lineNo, key);
            else if (k == QLatin1String("no")) item->no = toInt(value, lineNo, key);
            else if (k == QLatin1String("excluye")) item->excluye = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
            else if (k == QLatin1String("recurso")) item->recurso = toOptionalInt(value, lineNo, key);
            else if (k == QLatin1String("diag")) item->diag = toInt(value, lineNo, key);
            else if (k == QLatin1String("academic")) item->academic = toInt(value, lineNo, key);
            else if (k == QLatin1String("business")) item->business = toInt(value, lineNo, key);
            else if (k == QLatin1String("quest")) {
                inQuest = true;
                // Text after "Quest =" on the same line becomes the first line of the text. An
                // empty value starts the text on the next line.
                if (!value.isEmpty()) questLines.append(value);
            } else {
                throw ParseError(lineNo, "unknown field \"" + key + "\"");
            }
            break;
        }
        }
    }
    finishItem();
    return cat;
}

Catalogue load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw ParseError(0, "cannot read " + path);
    return parse(QString::fromUtf8(f.readAll()));
}

}  // namespace shell::catalogue
