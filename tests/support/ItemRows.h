#pragma once
// What every test of an item grader starts from and reads back: the exam's
// identity, date, screen and documents folder on the temporary machine, and
// the rows an item stored in Res. (Header only: its includers link the engine.)

#include "core/ProgramState.h"
#include "engine/Records.h"
#include "runtime/Convert.h"
#include "support/FeedbackSearch.h"
#include "support/TestMachine.h"

#include <QDate>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace testing_support {

// One row of Res.
struct StoredRow {
    int inciso = 0;
    QString status;
    QString text;
    bool operator==(const StoredRow& o) const { return inciso == o.inciso && status == o.status && text == o.text; }
};

inline std::ostream& operator<<(std::ostream& os, const StoredRow& r) {
    return os << "{" << r.inciso << ", " << r.status.toStdString() << ", \"" << r.text.toStdString() << "\"}";
}

// The exam identity, date, screen size and documents folder that the item
// tests share (the folder is created).
inline void prepareItemState(TestMachine& machine, core::ProgramState& state) {
    state.IdExamen = QStringLiteral("A1B2-C3D4-0042-E5F6");
    state.FechaExamen = QDate(2026, 12, 12);
    state.AnchoPantalla = 1024;
    state.AltoPantalla = 768;
    state.RutaMisDocumentos = machine->programFolder() + QStringLiteral("\\Personales\\Mis Documentos");
    machine->createFolder(state.RutaMisDocumentos);
}

// The rows item `id` stored in Res under the state's exam identifier, by
// sub-item. (Give each grading of a table of cases its own identifier.)
inline std::vector<StoredRow> storedRows(core::ProgramState& state, int id) {
    std::vector<StoredRow> out;
    vb::Variant rs = engine::openRecords(
        state, QStringLiteral("SELECT * FROM Res WHERE IdExamen='%1' AND IdPregunta=%2 ORDER BY Inciso;").arg(state.IdExamen).arg(id), true);
    while (!engine::atEnd(rs)) {
        StoredRow r;
        r.inciso = vb::toLong(engine::field(rs, QStringLiteral("Inciso")));
        r.status = vb::toText(engine::field(rs, QStringLiteral("Status")));
        const vb::Variant text = engine::field(rs, QStringLiteral("Resultado"));
        r.text = text.isNull() ? QString() : vb::toText(text);
        out.push_back(r);
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
    return out;
}

// Every text of `rows` is made of whole sentences written in the graders'
// code (`code`: the sentences of one program), so that searching the code
// for what a candidate saw finds its branch (src/engine/GRADING.md).
inline void expectWrittenInTheCode(const std::vector<StoredRow>& rows, const FeedbackSearch& code) {
    for (const StoredRow& r : rows)
        EXPECT_TRUE(code.found(r.text)) << "sub-item " << r.inciso << ": the stored text is not written whole in the graders' code: \""
                                        << r.text.toStdString() << "\"";
}

}  // namespace testing_support
