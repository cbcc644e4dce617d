/*
 * Recognises which built-in cover page the active document holds and writes the matching sentence
 * into MensajeCalificacion. CoverReader captures the active document once and answers the few
 * counts, table sizes and colours the decision needs. recognise walks a tree keyed first on the
 * number of floating shapes, then on the table count and table sizes, then on the first shape's
 * fill, line colour or alternative text. IdentificaPortada wraps both in one try, so any
 * automation error leaves the earlier message as it was and reports false.
 */
#include "wordprocessor/inspection/CoverPageInspection.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

#include <optional>

namespace wordprocessor {

using vb::Variant;

namespace {

// Colours as the word processor reports them.
constexpr int kWhite = 16777215;
constexpr int kSystemColour = -2147483647;       // 0x80000001
constexpr int kAccentRowShading = -721371137;    // 0xD500BFFF

// The messages, one per cover page.
const QString kAustero = "Insertó una portada de tipo Austero";
const QString kAnual = "Insertó una portada de tipo Anual";
const QString kPilas = "Insertó una portada de tipo Pilas";
const QString kConservador = "Insertó una portada de tipo Conservador";
const QString kLineaLateral = "Insertó una portada de tipo Línea lateral";
const QString kAlfabeto = "Insertó una portada de tipo Alfabeto";
const QString kCubiculos = "Insertó una portada de tipo Cubículos";
const QString kPuzzle = "Insertó una portada de tipo Puzzle";
const QString kMosaico = "Insertó una portada de tipo Mosaico";
const QString kContraste = "Insertó una portada de tipo Contraste";
const QString kModerno = "Insertó una portada de tipo Moderno";
const QString kSobrepasar = "Insertó una portada de tipo Sobrepasar";
const QString kExposicion = "Insertó una portada de tipo Exposición";
const QString kMovimiento = "Insertó una portada de tipo Movimiento";
const QString kRayas = "Insertó una portada de tipo Rayas";

// Holds the active document as it was when constructed. Every accessor reads the live collections
// through it, so nothing is cached between calls.
class CoverReader {
public:
    explicit CoverReader(WordItems& items) : doc_(items.state().AppOffice.get("ActiveDocument")) {}

    int shapes() const { return vb::toLong(doc_.get("Shapes").get("Count")); }
    int tables() const { return vb::toLong(doc_.get("Tables").get("Count")); }
    // Table k has r rows and c columns.
    bool tableIs(int k, int rows, int columns) const {
        const Variant table = doc_.get("Tables").call("Item", k);
        return vb::equals(table.get("Rows").get("Count"), rows) && vb::equals(table.get("Columns").get("Count"), columns);
    }
    Variant firstRowShading() const {
        return doc_.get("Tables").call("Item", 1).get("Rows").call("Item", 1).get("Shading").get("BackgroundPatternColor");
    }
    Variant firstShape() const { return doc_.get("Shapes").call("Item", 1); }
    Variant fill() const { return firstShape().get("Fill").get("BackColor").get("RGB"); }

private:
    Variant doc_;
};

// The cover page the document holds, or nothing.
std::optional<QString> recognise(const CoverReader& r) {
    const int shapes = r.shapes();
    const int tables = r.tables();
    // Each branch asks only for tables and shapes that the counts show are present. Table 2 is
    // read only when there are two tables, and shape 1 only when there is at least one shape.
    if (shapes == 0) {
        if (tables == 1) {
            // Example: one 2x2 table whose first-row background equals kAccentRowShading gives
            // Austero. The same table with any other shading gives Anual.
            if (r.tableIs(1, 2, 2)) return vb::equals(r.firstRowShading(), kAccentRowShading) ? kAustero : kAnual;
            if (r.tableIs(1, 3, 1)) return kPilas;
            return std::nullopt;
        }
        if (tables == 2) {
            // Two tables are told apart by the first one's height: six rows for Conservador and
            // three for Línea lateral. In both cases the second table must be a single cell.
            if (r.tableIs(1, 6, 1) && r.tableIs(2, 1, 1)) return kConservador;
            if (r.tableIs(1, 3, 1) && r.tableIs(2, 1, 1)) return kLineaLateral;
        }
        return std::nullopt;
    }
    if (shapes == 1) {
        const Variant fill = r.fill();
        // A white fill splits on the alternative text. If it contains TextoAlternativoPortada,
        // both compared in capitals, the result is Alfabeto; any other text gives Cubículos.
        if (vb::equals(fill, kWhite)) {
            const QString alternative = vb::ucase(vb::toText(r.firstShape().get("AlternativeText")));
            return vb::instr(1, alternative, vb::ucase(TextoAlternativoPortada())) > 0 ? kAlfabeto : kCubiculos;
        }
        if (vb::equals(fill, kSystemColour))
            return vb::equals(r.firstShape().get("Line").get("ForeColor").get("RGB"), kWhite) ? kPuzzle : kMosaico;
        return std::nullopt;
    }
    // Five shapes or four shapes are taken as Contraste or Rayas without any further check.
    if (shapes == 5) return kContraste;
    if (shapes == 3) {
        if (tables == 1) {
            if (r.tableIs(1, 8, 1)) return kModerno;
            if (r.tableIs(1, 1, 1)) return kSobrepasar;
            return std::nullopt;
        }
        // Three shapes with no table, or with more than one table, fall back on the first shape's
        // fill.
        const Variant fill = r.fill();
        if (vb::equals(fill, kWhite)) return kExposicion;
        if (vb::equals(fill, kSystemColour)) return kMovimiento;
        return std::nullopt;
    }
    if (shapes == 4) return kRayas;
    return std::nullopt;
}

}  // namespace

QString TextoAlternativoPortada() {
    const QString keys = "qwertyuiopasdfghjklzxcvbnm";
    return keys.repeated(18) + keys.mid(3) + keys + keys.left(22);
}

bool IdentificaPortada(WordItems& items) {
    try {
        const CoverReader reader(items);
        // A document that matches nothing stores kNoCoverPage. The assignment runs only after
        // recognise has finished, so an error midway leaves the message untouched.
        items.word().MensajeCalificacion = recognise(reader).value_or(kNoCoverPage);
        return true;
    } catch (const vb::Error&) {
        return false;  // the message keeps what it had
    }
}

}  // namespace wordprocessor
