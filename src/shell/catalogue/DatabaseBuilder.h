#pragma once
// Writes an exam database file from a catalogue: the tables TDF, Preg, Res
// (empty) and Det in one of the three formats, encrypted with the database
// password. The build runs it (resources/tool) to make the files that the
// programs carry; tests run it to make databases of their own.

#include "shell/catalogue/Catalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace shell::catalogue {

enum class DatabaseFormat {
    Ace,   // resource 101
    Jet4,  // resource 102
    Jet3,  // resource 103: Res.App_Ide a whole number, Res.Resultado and every
           // text column 255 characters, the Preg columns named in capitals
};

// The statements that create the four tables. The word-processor files have
// the column TDF.TOTALREAL as well.
QStringList schemaStatements(DatabaseFormat format, bool wordProcessor);

// Writes a new database file at `path` (a real path; an existing file is
// replaced), encrypted with `password` (not encrypted when it is empty).
// Returns "" on success, else what went wrong.
QString writeDatabase(const Catalogue& catalogue, DatabaseFormat format, bool wordProcessor, const QString& path,
                      const QByteArray& password);

}  // namespace shell::catalogue
