#pragma once
// Database file formats. Each database file records its format (SQLite's
// user_version) so that a provider opens only the formats it knows.

namespace ado {

enum FileFormat : int {
    kFormatJet3 = 3,   // Jet 3.x database
    kFormatJet4 = 4,   // Jet 4.0 database
    kFormatAce = 12,   // ACE (2007) database
};

}  // namespace ado
