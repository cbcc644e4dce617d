// The module helpers: border widths named as the dialog names them, the
// Windows user name, the month list and the check of the chart built from
// the sales workbook.
#include "runtime/Convert.h"
#include "support/TestMachine.h"
#include "wordprocessor/inspection/Helpers.h"

#include <gtest/gtest.h>

namespace {

using wordprocessor::AnchoDeBorde;

// The nine listed widths map to their names. Every other sampled value, whether zero, in between,
// larger, negative or very large, must give the same fallback text.
TEST(AnchoDeBorde, NamesTheDialogsWidthsAndNothingElse) {
    const std::pair<int, const char*> cases[] = {
        {2, "1/4 pto"},   {4, "1/2 pto"},   {6, "3/4 pto"},         {8, "1 pto"},           {12, "1 1/2 pto"},
        {18, "2 1/4 pto"}, {24, "3 pto"},   {36, "4 1/2 pto"},      {48, "6 pto"},          {0, "No especificado"},
        {3, "No especificado"}, {96, "No especificado"}, {-8, "No especificado"}, {9999999, "No especificado"},
    };
    // The width is streamed with a failure, so the message shows which case broke.
    for (const auto& [width, name] : cases) EXPECT_EQ(AnchoDeBorde(width), QString::fromUtf8(name)) << width;
}

TEST(SUsername, IsTheWindowsUserWithoutPaddingOrNul) {
    // The machine holds the user name sUsername reads. Changing it between calls shows that each
    // call reads it again.
    testing_support::TestMachine tm;
    core::ProgramState s(*tm, core::Flavour::wordProcessor());
    tm->setUserName(QStringLiteral("ventas.maria.lopez.2"));
    EXPECT_EQ(wordprocessor::sUsername(s), QStringLiteral("ventas.maria.lopez.2"));
    // sUsername records its own name in ProcedimientoActual, which MSGraphObjectBearbeiten is also
    // checked for below.
    EXPECT_EQ(s.ProcedimientoActual, QStringLiteral("sUsername"));
    // A NUL inside the stored name cuts it there, so only the characters before it come back.
    tm->setUserName(QStringLiteral("ana") + QChar(0) + QStringLiteral("basura"));
    EXPECT_EQ(wordprocessor::sUsername(s), QStringLiteral("ana"));
    // A null user name must give an empty result rather than an error.
    tm->setUserName(QString());
    EXPECT_EQ(wordprocessor::sUsername(s), QString());
}

TEST(CargaListasZonasMeses, FillsTheSixMonthsInTheirOrder) {
    wordprocessor::WordState w;
    wordprocessor::CargaListasZonasMeses(w);
    // The months are in the listed order, not calendar order. The array comparison checks all six
    // positions at once.
    EXPECT_EQ(w.CondMeses, (std::array<QString, 6>{QStringLiteral("SEPTIEMBRE"), QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"),
                                                   QStringLiteral("JULIO"), QStringLiteral("DICIEMBRE"), QStringLiteral("AGOSTO")}));
}

}  // namespace

namespace {

// A stand-in for the chart server's objects, whose members answer as the
// test says (or fail), so every way out of the check is reached.
class Stand : public vb::Dispatch {
public:
    using Member = std::function<vb::Variant(const vb::Args&)>;
    // Maps a member name to its answer. A name not in the map raises kMemberNotSupported, so any
    // member the check asks for beyond those given fails.
    std::map<QString, Member> members;
    QString className() const override { return QStringLiteral("Stand"); }
    // The call kind is ignored, so a property read and a method call of the same name give the
    // same answer.
    vb::Variant invoke(const QString& name, vb::CallKind, const vb::Args& a) override {
        const auto it = members.find(name);
        if (it == members.end()) vb::raise(vb::kMemberNotSupported);
        return it->second(a);
    }
};

vb::Variant stand(std::map<QString, Stand::Member> members) {
    auto s = std::make_shared<Stand>();
    s->members = std::move(members);
    // Wrapped as an object Variant, so one Stand can be returned as the answer of another Stand's
    // member.
    return vb::Variant(vb::ObjectPtr(s));
}

// The active document with `count` inline shapes, the first of class
// `classType`, whose data sheet answers `cell`.
vb::Variant documentWith(int count, const QString& classType, const std::function<vb::Variant(int, int)>& cell) {
    const vb::Variant sheet = stand({{QStringLiteral("Cells"), [cell](const vb::Args& a) {
                                          // Cells(i, j) computes cell(i, j) when it is asked. It
                                          // returns a fresh object whose Value gives that result,
                                          // so a throwing cell raises at Cells.
                                          const vb::Variant value = cell(vb::toLong(a.at(0)), vb::toLong(a.at(1)));
                                          return stand({{QStringLiteral("Value"), [value](const vb::Args&) { return value; }}});
                                      }}});
    const vb::Variant object =
        stand({{QStringLiteral("Application"), [sheet](const vb::Args&) { return stand({{QStringLiteral("DataSheet"), [sheet](const vb::Args&) { return sheet; }}}); }}});
    // DoVerb is present and answers empty. Any call to it from the check succeeds instead of
    // raising.
    const vb::Variant ole = stand({{QStringLiteral("ClassType"), [classType](const vb::Args&) { return vb::Variant(classType); }},
                                   {QStringLiteral("DoVerb"), [](const vb::Args&) { return vb::Variant(); }},
                                   {QStringLiteral("Object"), [object](const vb::Args&) { return object; }}});
    const vb::Variant shape = stand({{QStringLiteral("OLEFormat"), [ole](const vb::Args&) { return ole; }}});
    // Item ignores its index, so every shape number returns the same shape. Count alone sets how
    // many shapes seem to exist.
    const vb::Variant shapes = stand({{QStringLiteral("Count"), [count](const vb::Args&) { return vb::Variant(count); }},
                                      {QStringLiteral("Item"), [shape](const vb::Args&) { return shape; }}});
    const vb::Variant document = stand({{QStringLiteral("InlineShapes"), [shapes](const vb::Args&) { return shapes; }}});
    // The outermost object, set into AppOffice, so the check's chain starts from ActiveDocument.
    return stand({{QStringLiteral("ActiveDocument"), [document](const vb::Args&) { return document; }}});
}

// The sales workbook's cells as the chart holds them after the import.
vb::Variant importedCell(int i, int j) {
    // Row 1 and column 1 are text. nullptr entries are never read, because those cells come from
    // shares.
    static const char* const rows[9][2] = {
        {"Disco", "% Ventas"},
        {"Uprising (1980)", nullptr},
        {"Confrontation (1983)", nullptr},
        {"Legend (1984)", nullptr},
        {"Soul Revolution 1 & 2 (1988)", nullptr},
        {"Reggae Greats (1989)", nullptr},
        {"One Love at Studio One (1991)", nullptr},
        {"Talkin\u00B4Blues (1991)", nullptr},
        {"Songs of Freedom (1992)", nullptr},
    };
    // shares[0] is never read, since row 1 is all text.
    static const double shares[9] = {0, 2.6, 3.5, 13.6, 12.5, 36, 16, 11.5, 4.3};
    // Both i and j count from 1, with i in 1..9 and j in 1..2. For example, (8,1) gives the album
    // title the apostrophe case changes, and (2,2) gives shares[1], which is 2.6.
    if (i == 1 || j == 1) return vb::Variant(QString::fromUtf8(rows[i - 1][j - 1]));
    return vb::Variant(shares[i - 1]);
}

TEST(MSGraphObjectBearbeiten, AnswersEveryWayOutOfTheCheck) {
    testing_support::TestMachine tm;
    core::ProgramState s(*tm, core::Flavour::wordProcessor());
    wordprocessor::WordState w;
    // Both expected texts end in a blank, as the check leaves them in MensajeGrafico.
    const QString unusable = QStringLiteral("El componente Microsoft Graph instalado en su computadora no permite evaluar esta pregunta. ");
    const QString wrongData = QStringLiteral("No importó de forma correcta los datos del archivo Discos(Joel-Barranco).xls ");
    EXPECT_TRUE(wrongData.contains(wordprocessor::kSalesWorkbook)) << "the text names the file the opening writes";
    const QString graph = QStringLiteral("MSGraph.Chart.8");
    struct Case {
        const char* what;
        int count;
        QString classType;
        std::function<vb::Variant(int, int)> cell;
        bool failed;
        // failed is the check's return value and reason is the MensajeGrafico it must leave. The
        // reason is empty on a pass and also when there is no inline shape.
        QString reason;
    };
    const Case cases[] = {
        {"the imported data", 1, graph, importedCell, false, QString()},
        {"2.65 contains 2.6", 1, graph, [](int i, int j) { return i == 2 && j == 2 ? vb::Variant(2.65) : importedCell(i, j); }, false, QString()},
        {"a title with a plain apostrophe", 1, graph,
         [](int i, int j) { return i == 8 && j == 1 ? vb::Variant(QStringLiteral("Talkin'Blues (1991)")) : importedCell(i, j); }, true, wrongData},
        {"the last cell wrong", 1, graph, [](int i, int j) { return i == 9 && j == 2 ? vb::Variant(4.2) : importedCell(i, j); }, true, wrongData},
        {"the heading in capitals", 1, graph, [](int i, int j) { return i == 1 && j == 1 ? vb::Variant(QStringLiteral("DISCO")) : importedCell(i, j); },
         true, wrongData},
        {"no inline shape", 0, graph, importedCell, true, QString()},
        {"another class", 1, QStringLiteral("Excel.Sheet.8"), importedCell, true, unusable},
        // Reading: a data sheet that cannot be read is not passed.
        {"a server that fails", 1, graph, [](int, int) -> vb::Variant { vb::raise(429); }, true, unusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A leftover message is set first, so each case shows the check replaces it, even with an
        // empty text.
        w.MensajeGrafico = QStringLiteral("de antes");
        // Each case gets its own object chain in AppOffice.
        s.AppOffice = documentWith(c.count, c.classType, c.cell);
        EXPECT_EQ(wordprocessor::MSGraphObjectBearbeiten(s, w), c.failed);
        EXPECT_EQ(w.MensajeGrafico, c.reason);
        EXPECT_EQ(s.ProcedimientoActual, QStringLiteral("MSGraphObjectBearbeiten"));
    }
}

}  // namespace
