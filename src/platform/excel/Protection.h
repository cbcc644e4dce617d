#pragma once
// Sheet protection: Protect/Unprotect with an optional password, and the
// refusal of changes to locked cells of a protected sheet.

#include "platform/excel/Address.h"
#include "platform/excel/ExcelObject.h"

#include <QString>

namespace excel {

struct ProtectionState {
    bool contents = false;
    // Never the password itself: a salted SHA-256 digest, hex ("" without password).
    QString passwordDigest;
    QString salt;
};

// The digest kept for a password.
QString protectionDigest(const QString& password, const QString& salt);

// Raises 1004 when the sheet is protected and the area holds a locked cell
// (contents) or at all (formats), and when the area holds part, but not
// all, of an array formula (ArrayFormulas.h).
void checkCellsWritable(const Worksheet& sheet, const Area& area);
void checkFormatsWritable(const Worksheet& sheet);

// The Worksheet members of this family (Protect, Unprotect, ProtectContents).
void addProtectionMembers(automation::MemberTable<Worksheet>& table);

}  // namespace excel
