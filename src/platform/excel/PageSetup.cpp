#include "platform/excel/PageSetup.h"

#include "platform/excel/Application.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QStringList>

namespace excel {

using automation::MemberTable;

namespace {

// A header or footer section holds at most this many characters.
constexpr int kMaxSectionLength = 255;

struct Section {
    const char* member;
    QString PageSetupData::*field;
};

const Section kSections[] = {
    {"LeftHeader", &PageSetupData::leftHeader},   {"CenterHeader", &PageSetupData::centerHeader},
    {"RightHeader", &PageSetupData::rightHeader}, {"LeftFooter", &PageSetupData::leftFooter},
    {"CenterFooter", &PageSetupData::centerFooter}, {"RightFooter", &PageSetupData::rightFooter},
};

// The JSON key of a section: the member name with a lower-case first letter.
QString jsonKey(const char* member) {
    QString k = QString::fromLatin1(member);
    k[0] = k[0].toLower();
    return k;
}

}  // namespace

QString printAreaText(const PageSetupData& data) {
    QStringList parts;
    for (const Area& a : data.printArea) parts << areaAddress(a);
    return parts.join(u',');
}

bool parsePrintArea(const QString& text, const QString& sheetName, std::vector<Area>& out) {
    QString t = text.trimmed();
    if (t.startsWith(u'=')) t = t.mid(1).trimmed();
    std::vector<Area> areas;
    if (!t.isEmpty()) {
        for (const QString& part : t.split(u',')) {
            auto ref = parseReference(part.trimmed());
            if (!ref) return false;
            if (!ref->sheet.isEmpty() && ref->sheet.compare(sheetName, Qt::CaseInsensitive) != 0) return false;
            areas.push_back(ref->area);
        }
    }
    out = std::move(areas);
    return true;
}

bool setPageSetupValue(PageSetupData& data, const QString& sheetName, const QString& member, const QString& value) {
    if (member.compare(QLatin1String("PrintArea"), Qt::CaseInsensitive) == 0) return parsePrintArea(value, sheetName, data.printArea);
    for (const Section& s : kSections) {
        if (member.compare(QLatin1String(s.member), Qt::CaseInsensitive) != 0) continue;
        if (value.size() > kMaxSectionLength) return false;
        data.*s.field = value;
        return true;
    }
    return false;
}

QJsonObject pageSetupJson(const PageSetupData& data) {
    QJsonObject o;
    if (!data.printArea.empty()) {
        QStringList parts;
        for (const Area& a : data.printArea) parts << areaAddress(a, false, false);
        o[QStringLiteral("printArea")] = parts.join(u',');
    }
    for (const Section& s : kSections)
        if (!(data.*s.field).isEmpty()) o[jsonKey(s.member)] = data.*s.field;
    return o;
}

PageSetupData pageSetupFrom(const QJsonObject& o) {
    PageSetupData data;
    if (!parsePrintArea(o.value(QStringLiteral("printArea")).toString(), QString(), data.printArea))
        refuse(QStringLiteral("El archivo tiene un área de impresión dañada."));
    for (const Section& s : kSections) data.*s.field = o.value(jsonKey(s.member)).toString();
    return data;
}

Workbook* PageSetup::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<PageSetup>& PageSetup::members() {
    static const MemberTable<PageSetup> table = [] {
        MemberTable<PageSetup> t(QStringLiteral("PageSetup"));
        // Only worksheets have a print area.
        t.prop(QStringLiteral("PrintArea"),
               [](PageSetup& p, const Args&) {
                   if (p.sheet_->isChart()) refuse(QStringLiteral("No se puede obtener la propiedad PrintArea de la clase PageSetup."));
                   return Variant(printAreaText(p.sheet_->pageSetup));
               },
               [](PageSetup& p, const Args&, const Variant& v) {
                   if (p.sheet_->isChart()) refuse(QStringLiteral("No se puede establecer la propiedad PrintArea de la clase PageSetup."));
                   // False, Empty or "" remove the print area.
                   const QString text = v.isBoolean() && !v.boolValue() ? QString() : v.isEmpty() ? QString() : vb::toText(v);
                   std::vector<Area> areas;
                   if (!parsePrintArea(text, p.sheet_->name, areas))
                       refuse(QStringLiteral("No se puede establecer la propiedad PrintArea de la clase PageSetup."));
                   p.sheet_->pageSetup.printArea = std::move(areas);
               });
        for (const Section& s : kSections) {
            const QString member = QString::fromLatin1(s.member);
            QString PageSetupData::*field = s.field;
            t.prop(member, [field](PageSetup& p, const Args&) { return Variant(p.sheet_->pageSetup.*field); },
                   [field, member](PageSetup& p, const Args&, const Variant& v) {
                       const QString text = vb::toText(v);
                       if (text.size() > kMaxSectionLength)
                           refuse(QStringLiteral("No se puede establecer la propiedad %1 de la clase PageSetup.").arg(member));
                       p.sheet_->pageSetup.*field = text;
                   });
        }
        t.prop(QStringLiteral("Parent"), [](PageSetup& p, const Args&) { return p.sheet_->object(); });
        t.prop(QStringLiteral("Application"), [](PageSetup& p, const Args&) { return p.app().self(); });
        return t;
    }();
    return table;
}

}  // namespace excel
