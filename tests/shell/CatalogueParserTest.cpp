/*
 * Checks the catalogue parser in both directions. A sample holding a [TDF] table, two [Preg n]
 * items and a [DET n] section must come back as categories, items and details, with optional
 * fields set or left empty. Each malformed input must throw ParseError carrying the line where it
 * went wrong.
 */
#include "shell/catalogue/Catalogue.h"

#include <gtest/gtest.h>

using namespace shell::catalogue;

namespace {

// A [TDF] row with three numbers takes its last one as totalReal; a row with two leaves it empty.
// QUEST takes the text after its '=' and the lines after it, blank ones included, until the next
// header.
const char* kSample = R"(# sample
[TDF]
Administración de archivos | 5 | 10
Edición | 2 | 4 | 7

[Preg 7]
Archivo = EC07Q07
Categoria = Edición
Incisos = 2
Recurso =
DET 1 = Edición | Fórmulas | Suma
DET 2 = Administración de archivos | Guardar | Como
QUEST =
1. ESCRIBA "Total" EN LA CELDA A1.

2. GUARDE EL LIBRO.


[Preg 9]
Archivo = EC07Q09
Categoria = Administración de archivos
Incisos = 1
No = 3
Excluye = EC07Q07,EC07Q10
Recurso = 4
QUEST = 1. UNA SOLA LÍNEA

[DET 76]
DET 1 = Edición | Tablas | Estilos
)";

}  // namespace

TEST(CatalogueParser, ReadsCategoriesItemsAndDetails) {
    const Catalogue c = parse(QString::fromUtf8(kSample));
    ASSERT_EQ(c.categories.size(), 2u);
    EXPECT_EQ(c.categories[0].categoria, QStringLiteral("Administración de archivos"));
    EXPECT_EQ(c.categories[0].apariciones, 5);
    EXPECT_FALSE(c.categories[0].totalReal.has_value());
    EXPECT_EQ(c.categories[1].totalReal.value_or(-1), 7);

    ASSERT_EQ(c.items.size(), 2u);
    const Item* seven = c.item(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->no, 7);
    EXPECT_EQ(seven->incisos, 2);
    EXPECT_FALSE(seven->recurso.has_value());
    EXPECT_FALSE(seven->excluye.has_value());
    // Blank line inside the text kept, trailing blank lines dropped, CRLF joins.
    EXPECT_EQ(seven->quest, QStringLiteral("1. ESCRIBA \"Total\" EN LA CELDA A1.\r\n\r\n2. GUARDE EL LIBRO."));

    // item() finds an item by the number in its [Preg n] header, not by no: the No key of item 9
    // sets no to 3.
    const Item* nine = c.item(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->no, 3);
    EXPECT_EQ(nine->recurso.value_or(-1), 4);
    EXPECT_EQ(nine->excluye.value_or(QString()), QStringLiteral("EC07Q07,EC07Q10"));
    EXPECT_EQ(nine->quest, QStringLiteral("1. UNA SOLA LÍNEA"));

    // Details keep the order read: item 7's two DET lines, then section 76's line, whose header
    // number becomes idPregunta.
    ASSERT_EQ(c.details.size(), 3u);
    EXPECT_EQ(c.details[1].idPregunta, 7);
    EXPECT_EQ(c.details[1].inciso, 2);
    EXPECT_EQ(c.details[1].tema, QStringLiteral("Guardar"));
    EXPECT_EQ(c.details[2].idPregunta, 76);
    EXPECT_EQ(c.details[2].subTema, QStringLiteral("Estilos"));
}

TEST(CatalogueParser, RejectsMalformedInputNamingTheLine) {
    struct Case {
        const char* text;
        int line;
    };
    // Each line is where the fault is reported: the bad row or value, the second Archivo, the
    // unknown key, the second [Preg 1] header, and for an item without Categoria its header line.
    const Case cases[] = {
        {"stray text\n", 1},
        {"[TDF]\nOnly | two\n", 2},
        {"[TDF]\nA | five | 3\n", 2},
        {"[Preg 1]\nArchivo = X\nIncisos = 1\nQUEST = 1.\n", 1},        // no Categoria
        {"[Preg 1]\nArchivo = X\nCategoria = A\nIncisos = uno\nQUEST = x\n", 4},
        {"[Preg 1]\nArchivo = X\nArchivo = Y\n", 3},
        {"[Preg 1]\nColor = rojo\n", 2},
        {"[Preg 1]\nDET 1 = A | B\n", 2},
        {"[Preg 1]\nArchivo = X\nCategoria = A\nIncisos = 1\nQUEST = a\n[Preg 1]\n", 6},
    };
    for (const Case& c : cases) {
        try {
            parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ParseError& e) {
            EXPECT_EQ(e.line, c.line) << c.text << " -> " << e.what();
        }
    }
}
