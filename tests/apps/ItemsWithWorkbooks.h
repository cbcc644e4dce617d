#pragma once
// Keeps out of the draw the catalogue's items whose starting workbook (or
// document) the program does not carry yet, or that `graded` says no grader
// judges yet (their category no longer matches a quota), so that a whole
// test served from the shipped database opens a starting file for every
// item. Returns how many items the draw then gives. Also: only the items
// named kept in the draw, and every quota raised to take all it may.

#include "core/ProgramState.h"
#include "core/Resources.h"
#include "engine/Records.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/engine/WordItems.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>

namespace testing_support {

// The starting file of an item: scenario 1000 + id, or the word processor's
// rule for its ids from 100 on.
inline int startingResource(const core::ProgramState& s, int id, const vb::Variant& recurso) {
    if (s.flavour.isSpreadsheet()) return 1000 + id;
    return wordprocessor::startingDocumentResource(id, recurso.isNull() ? 0 : vb::toLong(recurso));
}

inline int keepItemsWithWorkbooks(core::ProgramState& s, bool training, const std::function<bool(int id)>& graded = {}) {
    QMap<QString, int> carried;
    vb::Variant rs = engine::openRecords(s, QStringLiteral("SELECT * FROM Preg;"));
    while (!engine::atEnd(rs)) {
        const int id = vb::toLong(engine::field(rs, QStringLiteral("ID")));
        const int resource = startingResource(s, id, engine::field(rs, QStringLiteral("Recurso")));
        if (core::loadResource(s.flavour, core::kScenarios, resource) && (!graded || graded(id)))
            ++carried[vb::trim(vb::toText(engine::field(rs, QStringLiteral("Categoria"))))];
        else
            engine::updateField(rs, QStringLiteral("Categoria"), QStringLiteral("Sin libro de inicio"));
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
    int drawn = 0;
    rs = engine::openRecords(s, QStringLiteral("SELECT * FROM TDF;"));
    while (!engine::atEnd(rs)) {
        const int quota = vb::toLong(engine::field(rs, QStringLiteral("Apariciones"))) * (training ? 2 : 1);
        drawn += std::min(quota, carried.value(vb::trim(vb::toText(engine::field(rs, QStringLiteral("Categoria"))))));
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
    return drawn;
}

// Keeps in the draw only the items given: the others' category matches no
// quota.
inline void keepOnlyItems(core::ProgramState& s, const QSet<int>& ids) {
    vb::Variant rs = engine::openRecords(s, QStringLiteral("SELECT * FROM Preg;"));
    while (!engine::atEnd(rs)) {
        if (!ids.contains(vb::toLong(engine::field(rs, QStringLiteral("ID")))))
            engine::updateField(rs, QStringLiteral("Categoria"), QStringLiteral("Fuera de esta prueba"));
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
}

// Every category's quota raised so that the draw takes every item it may
// (doubled in training); returns the test's announced length.
inline int raiseQuotasToEveryItem(core::ProgramState& s, bool training) {
    QMap<QString, int> items;
    vb::Variant rs = engine::openRecords(s, QStringLiteral("SELECT * FROM Preg;"));
    while (!engine::atEnd(rs)) {
        ++items[vb::trim(vb::toText(engine::field(rs, QStringLiteral("Categoria"))))];
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
    int length = 0;
    rs = engine::openRecords(s, QStringLiteral("SELECT * FROM TDF;"));
    while (!engine::atEnd(rs)) {
        const int factor = training ? 2 : 1;
        const int quota = (items.value(vb::trim(vb::toText(engine::field(rs, QStringLiteral("Categoria"))))) + factor - 1) / factor;
        engine::updateField(rs, QStringLiteral("Apariciones"), quota);
        length += quota * factor;
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
    return length;
}

}  // namespace testing_support
