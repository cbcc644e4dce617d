#pragma once
// The program's version and build date as the screens and the certificate
// print them.

#include <QString>

namespace shell {

inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 15;
inline const QString kBuildDate = QStringLiteral("(25-08-2014)");

// "Versión 2.0.15    (25-08-2014)"
inline QString versionText() {
    return QStringLiteral("Versión %1.%2.%3    ").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision) +
           kBuildDate;
}

}  // namespace shell
