#pragma once
// Styles: the document's Styles collection (by local name, without regard
// to case, or by position; a missing one raises 5941) and a Style, whose
// default member is its local name so that a style compares with a text.

#include "platform/word/Document.h"

namespace word {

class Styles : public WordObject<Styles> {
public:
    Styles(SessionPtr s, DocumentPtr doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<Styles>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
};

class Style : public WordObject<Style> {
public:
    Style(SessionPtr s, DocumentPtr doc, QString name) : WordObject(std::move(s)), doc(std::move(doc)), name(std::move(name)) {}
    static const automation::MemberTable<Style>& members();
    Document* owningDocument() { return doc.get(); }
    StyleDef& def() const;  // raises 5941 when the style is gone
    DocumentPtr doc;
    QString name;
};

Variant makeStyle(const DocumentPtr& doc, const QString& name);
Variant makeStyles(const DocumentPtr& doc);
// The style name a value names: a text, a Style object, or one of Word's
// built-in style numbers (wdStyleNormal -1, wdStyleHeading1 -2 ...).
QString styleNameOf(const Variant& v);
// The description Word shows for a style, made by one rule from what the
// style sets that differs from its base style, in Word's order: "Fuente: "
// with the name ("(Predeterminado) Arial"), the size, bold, italic and
// underline; "Color de fuente: " and the colour's name; the effects
// ("Sombra", "Versales" ...); the paragraph's alignment, indents,
// "Interlineado:  ...", spacing, keeping and level; then "Estilo:
// Vinculado", "Estilo rápido", "Basado en: <base>" and the following style
// when it is another. A description given to the style is used as it is.
QString describeStyle(const TextDocument& doc, const StyleDef& style);
// A colour as the description names it ("Rojo", "Negro", "Automático", or
// "Color personalizado(RGB(r;g;b))").
QString colorName(double bgr);

}  // namespace word
