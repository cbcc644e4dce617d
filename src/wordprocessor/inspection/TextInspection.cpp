/*
 * Inspects the active document of AppOffice through the automation Variant and leaves each
 * verdict's reason in MensajeCalificacion. The paragraph font checks walk one shared table of 23
 * rules, which has one column for each expected format. The text searches drive the live Selection
 * onto each instance before they read its Font, so they change what the document shows selected.
 * The two-column check matches a section's text against ParrafoDosColumnas once both have lost
 * their spaces and been put in capitals.
 */
#include "wordprocessor/inspection/TextInspection.h"

#include "engine/GradingFrame.h"
#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"

#include <array>

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kHeadingColor = 10771740;  // red 28, green 93, blue 164

// The instances BuscaTexto counts before it gives up, the one whose
// paragraph it searches again, and the characters it selects of each.
constexpr int kMostInstances = 15;
constexpr int kInstanceSearchedAgain = 11;
constexpr int kSelectedCharacters = 11;
// The instances BuscaTextoFormato expects.
constexpr int kFormattedInstances = 6;

// BuscaTexto leaves this reason after any passed instance but the fifteenth, and BuscaTextoFormato
// after any passed instance but the sixth. The last passed instance decides what remains.
const QString kNotAllChanged = QStringLiteral("No cambió todas las palabras del texto solicitado. ");

// One row of the paragraph font rules: the Font member, the heading format
// of the starting document, Word's default format, and what
// EsFormatoOriginal says when the member differs from the default ("%1" is
// the value read).
struct FontRule {
    const char* member;
    Variant heading;
    Variant original;
    const char* message;
};

// Built once, on the first call. Rules are checked in this order, so when Name and Size both
// differ only the Name rule answers. The heading column differs from the default only at Name,
// Size, Bold, AllCaps and Color.
const std::array<FontRule, 23>& fontRules() {
    static const std::array<FontRule, 23> rules{{
        {"Name", QStringLiteral("Arial"), QStringLiteral("Calibri"), "La fuente es %1"},
        {"Size", 15, 11, "El tamaño de la fuente es de%1pts."},
        {"Bold", kTrue, kFalse, "Aplicó un formato Negrita al párrafo"},
        {"Italic", kFalse, kFalse, "Aplicó un formato cursiva al párrafo"},
        {"Underline", 0, 0, "Aplicó un formato Subrayado al párrafo"},
        {"UnderlineColor", kAutomaticColour, kAutomaticColour, "El color del texto es diferente a Automatico"},
        {"StrikeThrough", kFalse, kFalse, "Aplicó un formato Tachado al párrafo"},
        {"DoubleStrikeThrough", kFalse, kFalse, "Aplicó un formato Doble tachado al párrafo"},
        {"Outline", kFalse, kFalse, "Aplicó un formato Contorno al párrafo"},
        {"Emboss", kFalse, kFalse, "Aplicó un formato Relieve al párrafo"},
        {"Shadow", kFalse, kFalse, "Aplicó un formato Sombra al párrafo"},
        {"Hidden", kFalse, kFalse, "El texto se encuentra oculto"},
        {"SmallCaps", kFalse, kFalse, "Aplicó un formato de minúsculas al párrafo"},
        {"AllCaps", kTrue, kFalse, "Aplicó un formato de Mayúsculas al párrafo"},
        {"Color", kHeadingColor, kAutomaticColour, "El color de la fuente no es Automatico"},
        {"Engrave", kFalse, kFalse, "Aplicó un formato de Gravado al párrafo"},
        {"Superscript", kFalse, kFalse, "Aplicó formato superíndice al párrafo "},
        {"Subscript", kFalse, kFalse, "Aplicó formato subíndice al párrafo "},
        {"Spacing", 0, 0, "Modificó el espacio entre caractéres"},
        {"Scaling", 100, 100, "Modificó la escala de los caractéres"},
        {"Position", 0, 0, "Modificó la posición del texto con relación a la linea de base"},
        {"Kerning", 0, 0, "El tamaño de fuente mínimo para el que Word ajustará el espacio de texto no es de 12 pts."},
        {"Animation", 0, 0, "Aplicó una animación al texto"},
    }};
    return rules;
}

// Both read AppOffice again on each call, so they follow whichever document is active at that
// moment.
Variant activeDocument(WordItems& items) { return items.state().AppOffice.get(QStringLiteral("ActiveDocument")); }
Variant selection(WordItems& items) { return items.state().AppOffice.get(QStringLiteral("Selection")); }

// The value read against the rule's: the name exactly, every other member
// as a number (Word's mixed value differs from all of them).
bool sameAsRule(const Variant& read, const Variant& wanted) {
    // Text rules compare case by case: a font read as "arial" fails the heading column's Name
    // rule. A read that is not numeric fails every number rule.
    if (wanted.isString()) return read.isString() && read.string() == wanted.string();
    return vb::isNumeric(read) && vb::toDouble(read) == vb::toDouble(wanted);
}

enum class Column { Heading, Original };

// The paragraph font check of both methods; errors leave it at once.
bool paragraphFontIs(WordItems& items, const Variant& nParrafo, Column column) {
    // The message is emptied first. Only the Original column writes it, and only just before
    // answering False, so an error or a Heading mismatch leaves it empty.
    QString& message = items.word().MensajeCalificacion;
    message.clear();
    try {
        const Variant font = activeDocument(items).call(QStringLiteral("Paragraphs"), nParrafo).get(QStringLiteral("Range")).get(QStringLiteral("Font"));
        for (const FontRule& rule : fontRules()) {
            const Variant read = font.get(QString::fromLatin1(rule.member));
            if (sameAsRule(read, column == Column::Heading ? rule.heading : rule.original)) continue;
            if (column == Column::Original) {
                const QString text = QString::fromUtf8(rule.message);
                // Only Name and Size carry %1. A size read as 12 gives "El tamaño de la fuente es
                // de12pts.", because the template has no blanks around %1.
                message = text.contains(QStringLiteral("%1")) ? text.arg(vb::toText(read)) : text;
            }
            return false;
        }
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

// Extend is passed only when asked for, so the plain call moves the insertion point without
// extending the selection.
void moveRight(const Variant& sel, int unit, int count, bool extend = false) {
    if (extend) sel.call(QStringLiteral("MoveRight"), automation::arg(QStringLiteral("Unit"), unit), automation::arg(QStringLiteral("Count"), count),
                         automation::arg(QStringLiteral("Extend"), kExtend));
    else sel.call(QStringLiteral("MoveRight"), automation::arg(QStringLiteral("Unit"), unit), automation::arg(QStringLiteral("Count"), count));
}

// Selects paragraph P and puts the insertion point before the character at
// `pos` (1-based) of its text, as both searches do.
void toInstance(const Variant& sel, const Variant& paragraph, int pos) {
    paragraph.get(QStringLiteral("Range")).call(QStringLiteral("Select"));
    // The paragraph is selected first, so this move starts inside paragraph P. Then pos - 1
    // characters to the right reach the instance: pos 1 moves none, and pos 5 moves four.
    sel.call(QStringLiteral("MoveUp"), automation::arg(QStringLiteral("Unit"), kParagraph), automation::arg(QStringLiteral("Count"), 1));
    moveRight(sel, kCharacter, pos - 1);
}

}  // namespace

bool EsFormatoTitulo(WordItems& items, const Variant& nParrafo) { return paragraphFontIs(items, nParrafo, Column::Heading); }

bool EsFormatoOriginal(WordItems& items, const Variant& nParrafo) { return paragraphFontIs(items, nParrafo, Column::Original); }

bool CuentaParrafoEncabezado(WordItems& items) {
    QString& message = items.word().MensajeCalificacion;
    message.clear();
    try {
        // A paragraph's Range.Text ends with its mark, character 13. Only whole paragraphs equal
        // to the heading are counted, in any letter case, because both sides are put in capitals.
        const QString wanted = vb::ucase(TextoEncabezado) + QChar(13);
        const Variant paragraphs = activeDocument(items).get(QStringLiteral("Paragraphs"));
        const int count = vb::toLong(paragraphs.get(QStringLiteral("Count")));
        int found = 0;
        for (int i = 1; i <= count; ++i)
            if (vb::ucase(vb::toText(paragraphs.call(QStringLiteral("Item"), i).get(QStringLiteral("Range")).get(QStringLiteral("Text")))) == wanted) ++found;
        if (found == 2) return true;
        // One, or three and more, names the count found; none means deleted or modified. An error
        // answers False with the message emptied.
        message = found == 0 ? QStringLiteral("El párrafo a evaluar fue eliminado o modificado")
                             : QStringLiteral("Se encontro %1 veces el párrafo a evaluar").arg(found);
        return false;
    } catch (const vb::Error&) {
        return false;
    }
}

// Counts at most one instance per paragraph, except the paragraph holding the eleventh, which is
// searched once more. Each instance must keep size 11, no italic, Arial, no bold and no underline,
// checked in that order. The first fault returns the count so far, with the faulty instance
// counted. Counting past 15 returns 16 at once.
std::int16_t BuscaTexto(WordItems& items, const QString& sTxt) {
    QString& message = items.word().MensajeCalificacion;
    const QString wanted = vb::ucase(sTxt);
    const Variant sel = selection(items);
    const Variant paragraphs = activeDocument(items).get(QStringLiteral("Paragraphs"));
    const int total = vb::toLong(paragraphs.get(QStringLiteral("Count")));
    int count = 0;
    for (int i = 1; i <= total; ++i) {
        const Variant paragraph = paragraphs.call(QStringLiteral("Item"), i);
        const QString text = vb::ucase(vb::toText(paragraph.get(QStringLiteral("Range")).get(QStringLiteral("Text"))));
        int pos = vb::instr(text, wanted);
        while (pos > 0) {
            ++count;
            // The paragraph is selected before the limit test, so when the sixteenth instance
            // returns, its paragraph is left selected.
            paragraph.get(QStringLiteral("Range")).call(QStringLiteral("Select"));
            if (count > kMostInstances) {
                message = QStringLiteral("Se encontraron más de 15 instancias del texto '%1'.").arg(wanted);
                return static_cast<std::int16_t>(count);
            }
            toInstance(sel, paragraph, pos);
            // The selection is always 11 characters, whatever the length of sTxt. A shorter text
            // has the characters after it checked as well, and a longer one is checked only in
            // part.
            moveRight(sel, kCharacter, kSelectedCharacters, true);
            const Variant font = sel.get(QStringLiteral("Font"));
            const Variant size = font.get(QStringLiteral("Size"));
            const Variant name = font.get(QStringLiteral("Name"));
            QString fault;
            if (vb::notEquals(size, 11))
                fault = QStringLiteral("Cambió el tamaño de fuente '%1 puntos' de una instancia del texto '%2'.").arg(vb::toText(size), wanted);
            else if (vb::equals(font.get(QStringLiteral("Italic")), kTrue))
                fault = QStringLiteral("Aplicó formato de fuente cursiva a una de las instancias del texto '%1'.").arg(wanted);
            else if (vb::ucase(vb::toText(name)) != QStringLiteral("ARIAL"))
                fault = QStringLiteral("Cambió la fuente 'Arial' por '%1' a una de las instancias del texto '%2'.").arg(vb::toText(name), wanted);
            else if (vb::equals(font.get(QStringLiteral("Bold")), kTrue))
                fault = QStringLiteral("Aplicó un formato de negrita a una de las instancias del texto '%1'.").arg(wanted);
            else if (vb::notEquals(font.get(QStringLiteral("Underline")), 0))
                fault = QStringLiteral("Aplicó un formato de subrayado a una de las instancias del texto '%1'.").arg(wanted);
            if (!fault.isEmpty()) {
                message = fault;
                return static_cast<std::int16_t>(count);
            }
            moveRight(sel, kCharacter, 1);
            // The fifteenth passed instance empties the message and leaves this paragraph. Any
            // instance in a later paragraph then counts as the sixteenth.
            if (count == kMostInstances) {
                message.clear();
                break;
            }
            message = kNotAllChanged;
            // Only the paragraph of the eleventh instance is searched for one more.
            if (count != kInstanceSearchedAgain) break;
            // The search resumes 12 characters after the eleventh instance's start: found at 5, it
            // resumes at 17. A twelfth instance found there is checked, and then the paragraph is
            // left.
            pos = vb::instr(pos + 12, text, wanted);
        }
    }
    return static_cast<std::int16_t>(count);
}

// Counts only the first instance in each paragraph, and only when a word move from its start
// selects exactly sTxt. Italic, Bold and Underline must equal the asked values, checked in that
// order, with IsUnLn compared as given against Underline. The first fault returns the count, with
// the faulty instance included.
std::int16_t BuscaTextoFormato(WordItems& items, const QString& sTxt, bool IsBold, bool IsItalic, std::int32_t IsUnLn) {
    QString& message = items.word().MensajeCalificacion;
    const QString wanted = vb::ucase(sTxt);
    const Variant sel = selection(items);
    const Variant paragraphs = activeDocument(items).get(QStringLiteral("Paragraphs"));
    const int total = vb::toLong(paragraphs.get(QStringLiteral("Count")));
    int count = 0;
    for (int i = 1; i <= total; ++i) {
        const Variant paragraph = paragraphs.call(QStringLiteral("Item"), i);
        const int pos = vb::instr(vb::ucase(vb::toText(paragraph.get(QStringLiteral("Range")).get(QStringLiteral("Text")))), wanted);
        if (pos == 0) continue;
        toInstance(sel, paragraph, pos);
        moveRight(sel, kWord, 1, true);
        // Part of a longer word, or a word with its blanks: not an instance.
        if (vb::ucase(vb::toText(sel.get(QStringLiteral("Text")))) != wanted) continue;
        ++count;
        const Variant font = sel.get(QStringLiteral("Font"));
        QString fault;
        if (vb::notEquals(font.get(QStringLiteral("Italic")), IsItalic ? kTrue : kFalse))
            fault = QStringLiteral("Aplicó formato de fuente cursiva a una de las instancias del texto '%1'.").arg(wanted);
        else if (vb::notEquals(font.get(QStringLiteral("Bold")), IsBold ? kTrue : kFalse))
            fault = QStringLiteral("No aplicó un formato de negrita a una de las instancias del texto '%1'.").arg(wanted);
        else if (vb::notEquals(font.get(QStringLiteral("Underline")), IsUnLn))
            fault = QStringLiteral("No aplicó un formato de subrayado a una de las instancias del texto '%1'.").arg(wanted);
        if (!fault.isEmpty()) {
            message = fault;
            return static_cast<std::int16_t>(count);
        }
        moveRight(sel, kCharacter, 1);
        // Set after every passed instance: the sixth empties it, and a seventh sets the reason
        // again. Paragraphs without an instance leave the message alone, so with no instance found
        // at all it keeps what it held before the call.
        message = count == kFormattedInstances ? QString() : kNotAllChanged;
    }
    return static_cast<std::int16_t>(count);
}

// normalised removes only space characters and changes case. Apart from that, a section's text
// must equal this one character for character, accents and punctuation included.
const QString ParrafoDosColumnas = QStringLiteral(
    "Mucho antes de la llegada de los europeos, el territorio que hoy llamamos América Latina estaba"
    " habitado por pueblos con una larga historia propia. Los mayas levantaron ciudades de piedra en las"
    " selvas de Yucatán y Guatemala, desarrollaron un calendario exactísimo y una escritura que apenas"
    " hoy termina de descifrarse. En el altiplano central de México los mexicas fundaron Tenochtitlan"
    " sobre un lago y construyeron un imperio que cobraba tributo a numerosos señoríos. En los Andes, los"
    " incas unieron bajo un solo gobierno a millones de personas, trazaron miles de kilómetros de caminos"
    " y cultivaron la tierra en terrazas. La conquista española y portuguesa del siglo XVI destruyó buena"
    " parte de ese mundo, pero no consiguió borrar sus lenguas ni sus costumbres.");

namespace {

constexpr int kTwoColumns = 2;

// A text without any blank, in capitals, trimmed.
QString normalised(const QString& text) { return vb::trim(vb::ucase(QString(text).remove(u' '))); }

}  // namespace

bool EsParrafoEnDosColumnas(WordItems& items) {
    QString& message = items.word().MensajeCalificacion;
    message.clear();
    try {
        // A section that a section break closes ends with its paragraph mark and the break.
        const QString wanted = normalised(ParrafoDosColumnas + QChar(13) + QChar(12));
        const Variant sections = items.state().AppOffice.get("ActiveDocument").get("Sections");
        const int count = vb::toLong(sections.get("Count"));
        for (int k = 1; k <= count; ++k) {
            const Variant section = sections.call("Item", k);
            // Sections whose text differs are passed over. The first that matches decides and
            // returns, so later matching sections are never looked at.
            if (normalised(vb::toText(section.get("Range").get("Text"))) != wanted) continue;
            const Variant columns = section.get("PageSetup").get("TextColumns").get("Count");
            if (vb::equals(columns, kTwoColumns)) return true;
            // One column, or any count below 2, gives the fewer-columns reason. A count of three
            // or more is named in the reason.
            if (vb::lessThan(columns, kTwoColumns)) message = "No aplicó formato a dos columnas al párrafo";
            else message = engine::sentence("Aplicó %1 columnas al párrafo", columns);
            return false;
        }
        // Reached only when no section matched.
        message = "El párrafo a evaluar fue eliminado o modificado";
    } catch (const vb::Error&) {
        // Errors end the method with the reason reached so far.
    }
    return false;
}

}  // namespace wordprocessor
