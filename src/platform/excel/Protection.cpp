#include "platform/excel/Protection.h"

#include "platform/excel/Application.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace excel {

QString protectionDigest(const QString& password, const QString& salt) {
    return QString::fromLatin1(QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

namespace {
const QString kProtected = QStringLiteral(
    "La celda o el gráfico que intenta cambiar está en una hoja protegida. Para realizar un cambio, desproteja la hoja.");
}

void checkCellsWritable(const Worksheet& sheet, const Area& area) {
    checkArraysWhole(sheet, area);
    if (!sheet.protection.contents) return;
    bool locked = false;
    const qint64 stored = sheet.cells.forEachIn(area, [&](int, int, const Cell& c) { locked = locked || c.format.locked; });
    if (locked || stored < area.count()) refuse(kProtected);
}

void checkFormatsWritable(const Worksheet& sheet) {
    if (sheet.protection.contents) refuse(kProtected);
}

void addProtectionMembers(automation::MemberTable<Worksheet>& t) {
    t.change(QStringLiteral("Protect"), [](Worksheet& s, const Args& a) {
        if (s.protection.contents) return Variant();  // already protected: nothing changes
        const QString password = textArg(a, 0, QStringLiteral("Password"));
        s.protection.contents = true;
        s.protection.salt = password.isEmpty() ? QString() : QString::number(QRandomGenerator::global()->generate64(), 16);
        s.protection.passwordDigest = password.isEmpty() ? QString() : protectionDigest(password, s.protection.salt);
        return Variant();
    });
    t.change(QStringLiteral("Unprotect"), [](Worksheet& s, const Args& a) {
        if (!s.protection.contents) return Variant();
        if (!s.protection.passwordDigest.isEmpty()) {
            const QString password = textArg(a, 0, QStringLiteral("Password"));
            if (protectionDigest(password, s.protection.salt) != s.protection.passwordDigest)
                refuse(QStringLiteral("La contraseña no es correcta."));
        }
        s.protection = ProtectionState();
        return Variant();
    });
    t.prop(QStringLiteral("ProtectContents"), [](Worksheet& s, const Args&) { return Variant(s.protection.contents); });
}

}  // namespace excel
