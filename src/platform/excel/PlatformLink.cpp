// Where the emulated spreadsheet application meets the registry (the desktop
// side is the office base's, platform/office/Installation.cpp).
//
// Registry: a new instance takes its user name as Office does (the policy
// value, else the user's own Office value, else the Windows user) and its
// options from the user's Excel options key; an ending instance writes back
// the options, and the user name when it was changed.
#include "platform/excel/Office.h"
#include "platform/excel/Workbook.h"
#include "platform/machine/Machine.h"
#include "platform/office/OfficeUser.h"
#include "platform/registry/Registry.h"

namespace excel {

namespace {
const QString kUserInfoKey = QStringLiteral("Software\\Microsoft\\Office\\Common\\UserInfo");
const QString kOptionsKey = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Excel\\Options");
}  // namespace

void Office::loadSettings(Application& app) {
    registry::Registry& reg = machine_.service<registry::Registry>();
    using registry::HKEY_CURRENT_USER;
    app.userName = office::userName(machine_);
    app.seededUserName = app.userName;
    auto dword = [&](const char* name) { return reg.dword(HKEY_CURRENT_USER, kOptionsKey, QString::fromLatin1(name)); };
    if (auto v = dword("SheetsInNewWorkbook"); v && *v >= 1 && *v <= 255) app.sheetsInNewWorkbook = int(*v);
    if (auto v = dword("DisplayFormulaBar")) app.displayFormulaBar = *v != 0;
    if (auto v = dword("DisplayCommentIndicator")) app.displayCommentIndicator = std::int32_t(*v);
    if (auto v = dword("AutoRecoverEnabled")) app.autoRecover->enabled = *v != 0;
    if (auto v = dword("AutoRecoverTime"); v && *v >= 1 && *v <= 120) app.autoRecover->time = int(*v);
    if (auto v = reg.text(HKEY_CURRENT_USER, kOptionsKey, QStringLiteral("AutoRecoverPath")); v && !v->isEmpty()) app.autoRecover->path = *v;
}

void Office::storeSettings(Application& app) {
    registry::Registry& reg = machine_.service<registry::Registry>();
    using registry::HKEY_CURRENT_USER;
    if (app.userName != app.seededUserName) reg.setText(HKEY_CURRENT_USER, kUserInfoKey, QStringLiteral("UserName"), app.userName);
    reg.setDword(HKEY_CURRENT_USER, kOptionsKey, QStringLiteral("SheetsInNewWorkbook"), std::uint32_t(app.sheetsInNewWorkbook));
    reg.setDword(HKEY_CURRENT_USER, kOptionsKey, QStringLiteral("DisplayFormulaBar"), app.displayFormulaBar ? 1 : 0);
    reg.setDword(HKEY_CURRENT_USER, kOptionsKey, QStringLiteral("DisplayCommentIndicator"), std::uint32_t(std::int32_t(app.displayCommentIndicator)));
    reg.setDword(HKEY_CURRENT_USER, kOptionsKey, QStringLiteral("AutoRecoverEnabled"), app.autoRecover->enabled ? 1 : 0);
    reg.setDword(HKEY_CURRENT_USER, kOptionsKey, QStringLiteral("AutoRecoverTime"), std::uint32_t(app.autoRecover->time));
    reg.setText(HKEY_CURRENT_USER, kOptionsKey, QStringLiteral("AutoRecoverPath"), app.autoRecover->path);
}

}  // namespace excel
