#pragma once
// What the text forms of workbooks and documents (the authored starting
// documents that the build turns into files) share.

#include <QString>
#include <QStringList>
#include <optional>

namespace office {

// Splits a line into words: blanks separate, double quotes group ("" inside
// quotes is a quote). Nothing when a quote is left open.
std::optional<QStringList> splitWords(const QString& line);

}  // namespace office
