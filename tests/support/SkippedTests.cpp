#include "SkippedTests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace testing_support {

namespace {

// The text of a skip: its first line is the place ("path/File.cpp:311"),
// then GoogleTest's word "Skipped", then what the case said.
void readSkip(const QString& text, SkippedTest& out) {
    QStringList lines = text.split(u'\n');
    static const QRegularExpression place(QStringLiteral("^(.*):(\\d+)$"));
    if (!lines.isEmpty()) {
        const QRegularExpressionMatch m = place.match(lines.first().trimmed());
        if (m.hasMatch()) {
            out.place = QFileInfo(m.captured(1)).fileName() + u':' + m.captured(2);
            lines.removeFirst();
        }
    }
    if (!lines.isEmpty() && lines.first().trimmed() == QLatin1String("Skipped")) lines.removeFirst();
    out.reason = lines.join(u' ').simplified();
}

// The executable a report is of, without its shard ("shell_tests-2":
// "shell_tests"): two executables may hold cases of the same name, the
// shards of one never do.
QString executableOf(const QString& reportName) {
    static const QRegularExpression shard(QStringLiteral("-\\d+$"));
    return QString(reportName).remove(shard);
}

void readReport(const QString& path, std::vector<SkippedTest>& out, QSet<QString>& seen) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QString executable = QFileInfo(path).completeBaseName();
    const QString key = executableOf(executable) + u' ';
    QXmlStreamReader xml(&f);
    SkippedTest current;
    bool inSkippedCase = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("testcase")) {
            const auto a = xml.attributes();
            inSkippedCase = a.value(QLatin1String("result")) == QLatin1String("skipped");
            current = {};
            current.executable = executable;
            current.name = a.value(QLatin1String("classname")).toString() + u'.' + a.value(QLatin1String("name")).toString();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("property")) {
            // A part that the case left out.
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            const QString prefix = QString::fromStdString(kSkippedCaseProperty);
            if (name.startsWith(prefix) && !current.name.isEmpty()) {
                SkippedTest part = current;
                part.name += QStringLiteral(" (") + name.mid(prefix.size()) + u')';
                part.reason = xml.attributes().value(QLatin1String("value")).toString().simplified();
                if (!seen.contains(key + part.name)) {
                    seen.insert(key + part.name);
                    out.push_back(part);
                }
            }
        } else if (inSkippedCase && xml.isStartElement() && xml.name() == QLatin1String("skipped")) {
            // The element's text carries the whole message; its attribute
            // the summary only.
            const QString message = xml.attributes().value(QLatin1String("message")).toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            readSkip(text.trimmed().isEmpty() ? message : text, current);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("testcase")) {
            if (inSkippedCase && !seen.contains(key + current.name)) {
                seen.insert(key + current.name);
                out.push_back(current);
            }
            inSkippedCase = false;
            current = {};
        }
    }
}

}  // namespace

std::vector<SkippedTest> skippedTests(const QString& folder) {
    std::vector<SkippedTest> out;
    QSet<QString> seen;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        readReport(dir.filePath(name), out, seen);
    return out;
}

QString skippedTestsReport(const std::vector<SkippedTest>& skipped) {
    if (skipped.empty()) return QStringLiteral("No test was skipped.\n");
    QString text = QStringLiteral("Skipped tests (%1): these did not run on this machine, and passed only by not running.\n")
                       .arg(skipped.size());
    for (const SkippedTest& t : skipped) {
        text += QStringLiteral("  ") + t.name + QStringLiteral(" [") + t.executable;
        if (!t.place.isEmpty()) text += QStringLiteral(", ") + t.place;
        text += QStringLiteral("]: ") + (t.reason.isEmpty() ? QStringLiteral("(no reason given)") : t.reason) + u'\n';
    }
    return text;
}

}  // namespace testing_support
