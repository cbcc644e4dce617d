#include "environment/Policies.h"

#include "environment/cQueryReg.h"
#include "platform/machine/Machine.h"
#include "platform/registry/Registry.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "core/ErrorReporting.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace environment {

namespace {

// ---- The table --------------------------------------------------------------
// Keys are written in full; within a key, values in the order they are set.

const QString kCache = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Cache");
const QString kIdentity = QStringLiteral("HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\Common\\") + QStringLiteral("UserInfo");
const QString kRoot = QStringLiteral("HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\14.0");
const QString kLastQuery = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\") + QStringLiteral("14.0") +
                           QStringLiteral("\\Clip Organizer\\Search\\Last Query");

using Texts = std::initializer_list<std::pair<const char*, const char*>>;
using Numbers = std::initializer_list<std::pair<const char*, std::int32_t>>;
using Names = std::initializer_list<const char*>;
using Ids = std::initializer_list<const char*>;

class Table {
public:
    // A key: created first, also when no value follows.
    Table& key(const QString& k) {
        current_ = k;
        steps_.push_back({PolicyStep::CreateKey, k, {}, {}, 0});
        return *this;
    }
    Table& texts(Texts values) {
        for (const auto& [n, t] : values) steps_.push_back({PolicyStep::SetText, current_, n, t, 0});
        return *this;
    }
    Table& numbers(Numbers values) {
        for (const auto& [n, v] : values) steps_.push_back({PolicyStep::SetNumber, current_, n, {}, v});
        return *this;
    }
    // The same number for every name.
    Table& all(std::int32_t v, Names names) {
        for (const char* n : names) steps_.push_back({PolicyStep::SetNumber, current_, n, {}, v});
        return *this;
    }
    Table& binary(const char* name, const char* hex) {
        steps_.push_back({PolicyStep::SetBinary, current_, name, hex, 0});
        return *this;
    }
    // A command list: TCID1, TCID2 ... in order, leaving out the numbers in
    // `gaps` (the identifiers that follow a gap keep their own numbers).
    Table& commandList(Ids ids, std::initializer_list<int> gaps = {}) {
        int n = 0;
        for (const char* id : ids) {
            do ++n;
            while (std::find(gaps.begin(), gaps.end(), n) != gaps.end());
            steps_.push_back({PolicyStep::SetText, current_, QStringLiteral("TCID%1").arg(n), id, 0});
        }
        return *this;
    }
    Table& deleteValue(const QString& k, const char* name) {
        steps_.push_back({PolicyStep::DeleteValue, k, name, {}, 0});
        return *this;
    }
    std::vector<PolicyStep> take() { return std::move(steps_); }

private:
    QString current_;
    std::vector<PolicyStep> steps_;
};

std::vector<PolicyStep> buildTable() {
    Table t;
    const QString access = kRoot + QStringLiteral("\\Access");
    const QString common = kRoot + QStringLiteral("\\Common");
    const QString excel = kRoot + QStringLiteral("\\Excel");
    const QString outlook = kRoot + QStringLiteral("\\Outlook");
    const QString powerPoint = kRoot + QStringLiteral("\\PowerPoint");
    const QString word = kRoot + QStringLiteral("\\Word");

    // Browser cache.
    t.key(kCache).numbers({{"Persistent", 0}});
    t.key(kCache + "\\Content").numbers({{"CacheLimit", 1024}});
    t.key(kCache + "\\Cookies").numbers({{"CacheLimit", 8192}});
    t.key(kCache + "\\History").numbers({{"CacheLimit", 8192}});

    // User identity.
    t.key(kIdentity).texts({{"UserName", "Zozavurizeravez"},
                            {"CompanyName", "Verandel Doverazor"},
                            {"Company", "Verandel Doverazor"},
                            {"UserInitials", "TKQV"}});

    // Access.
    t.key(access);
    t.key(access + "\\CustomizableAlerts");
    t.key(access + "\\DisabledCmdBarItemsCheckBoxes")
        .texts({{"FileOpenToolsFind", "0"},         {"FileSendToMailRecipient", "3738"}, {"InsertHyperlink", "0"},
                {"ToolsSpeech", "5764"},            {"ToolsCollaboration", "30468"},     {"ToolsSecurity", "0"},
                {"ToolsSecuritySetPwd", "0"},       {"ToolsSecurityDBSec", "0"},         {"ToolsSecurityPerms", "0"},
                {"ToolsSecurityAccts", "0"},        {"ToolsSecuritySecWiz", "0"},        {"ToolsSecurityEncrypt", "0"},
                {"ToolsMacro", "0"},                {"ToolsMacroVBE", "0"},              {"ToolsMacroRunMacro", "0"},
                {"ToolsMacroConvertMacros", "0"},   {"ToolsMacroCreateMenu", "0"},       {"ToolsMacroCreateToolbar", "0"},
                {"ToolsMacroCreateShortcutMenu", "0"}, {"ToolsontheWeb", "7032"},        {"ToolsAddins", "0"},
                {"ToolsCustomize", "0"},            {"ToolsOptions", "0"},               {"HelpOfficeWeb", "3775"},
                {"HelpRegistration", "5933"},       {"HelpRepair", "3774"},              {"WebRefreshCurrentPage", "1020"},
                {"WebStartPage", "1016"},           {"WebSearchTheWeb", "1922"},         {"FileOpenSearchTheWeb", "4087"},
                {"WebFavorites", "30176"},          {"WebGo", "30328"},                  {"WebAddress", "1740"}});
    t.key(access + "\\DisabledCmdBarItemsList")
        .commandList({"1004", "1016", "1017", "1018", "1019", "1020", "1021", "1023", "124",  "1740", "1922",
                      "2188", "2598", "2623", "30010", "30104", "30176", "30328", "30468", "3109", "3727", "3738",
                      "3744", "3774", "3775", "566", "567", "626", "752", "927", "984"});
    t.key(access + "\\DisabledShortcutKeysList");
    t.key(access + "\\Security").numbers({{"VBAWarnings", 1}});
    t.key(access + "\\Settings").numbers({{"Size of MRU File List", 0}});

    // Clip Organizer, and the stored last search of the user's own settings.
    t.key(kRoot + "\\Clip Organizer")
        .all(0, {"DisableWebServices", "DisableClipsOnline", "DisableScanCameraPic", "DisableMailAttach", "DisableWebCol",
                 "DisableAutoImport", "DisableUserImport", "EnableSoundMotion"});
    t.deleteValue(kLastQuery, "Clause 1");

    // Shared Office settings.
    t.key(common);
    t.key(common + "\\Assistant")
        .all(0, {"AsstAssistWithHelp", "AsstGuessHelp", "AsstAssistWithWizards", "AsstAssistWithAlerts",
                 "AsstSearchInProgram", "AsstMoveWhenInTheWay", "AsstSounds", "AsstFeatureTips", "AsstMousetips",
                 "AsstKeyboardShortcutTips", "AsstOnlyHighPriorityTips", "AsstShowTipOfDay"});
    t.key(common + "\\CustomizableAlerts");
    t.key(common + "\\General").numbers({{"Sound", 0}});
    t.key(common + "\\General\\settings").numbers({{"disableWebOPW", 1}});
    t.key(common + "\\Internet").numbers({{"DoNotCheckIfOfficeIsHTMLEditor", 1}, {"DoNotCheckIfWordIsDefaultHTMLEditor", 1}});
    t.key(common + "\\MailSettings").numbers({{"AutosaveTime", 0}});

    // Excel.
    t.key(excel);
    t.key(excel + "\\CustomizableAlerts");
    t.key(excel + "\\DisabledCmdBarItemsCheckBoxes")
        .texts({{"FileOpenToolsFind", "0"},     {"FileSaveAsWebPage", "0"},  {"FileWebPagePreview", "0"},
                {"FileSendToMailRecipient", "3738"}, {"InsertHyperlink", "0"}, {"ToolsSpeech", "5764"},
                {"ToolsProtect", "0"},          {"ToolsProtectSheet", "0"},  {"ToolsProtectWorkbook", "0"},
                {"ToolsProtectShare", "3059"},  {"ToolsCollaboration", "30468"}, {"ToolsontheWeb", "7032"},
                {"ToolsMacro", "0"},            {"ToolsMacroMacros", "0"},   {"ToolsMacroRecord", "0"},
                {"ToolsMacroSecurity", "0"},    {"ToolsMacroVBE", "0"},      {"ToolsMacroWeb", "3631"},
                {"ToolsCustomize", "0"},        {"ToolsOptions", "0"},       {"HelpOfficeWeb", "3775"},
                {"HelpRegistration", "5933"},   {"HelpRepair", "3774"},      {"WebRefreshCurrentPage", "1020"},
                {"WebStartPage", "1016"},       {"WebSearchTheWeb", "1922"}, {"FileOpenSearchTheWeb", "4087"},
                {"WebFavorites", "30176"},      {"WebGo", "30328"},          {"WebAddress", "1740"}});
    t.key(excel + "\\DisabledCmdBarItemsList")
        .commandList({"1004", "1016", "1017", "1018", "1019", "1020", "1021", "1022", "1023", "124",  "1561", "1605",
                      "1740", "1764", "178",  "1848", "1850", "1851", "1852", "1853", "1854", "1855", "1856", "1857",
                      "1858", "1922", "2089", "2188", "259",  "30010", "30095", "30176", "30328", "30468", "3059",
                      "31155", "3631", "3727", "3728", "3729", "3732", "3733", "3734", "3735", "3736", "3737", "3738",
                      "3774", "3775", "4177", "4179", "548",  "5764", "5933", "5958", "642",  "7006", "7007", "7008",
                      "7009", "7010", "7011", "7032", "752",  "837",  "838",  "927",  "936",  "938",  "984"},
                     {70});
    t.key(excel + "\\DisabledShortcutKeysCheckBoxes")
        .texts({{"Find", "0"}, {"InsertHyperlink", "0"}, {"ToolsMacroMacros", "0"}, {"ToolsMacroVBE", "0"},
                {"ToolsMacroWeb", "122,20"}});
    t.key(excel + "\\Options").binary("DefaultPath", "00").numbers({{"DefFileMRU", 0}});
    t.key(excel + "\\Options\\BinaryOptions").numbers({{"fNoMRU_70_1", 0}});
    t.key(excel + "\\Security").numbers({{"AccessVBOM", 1}, {"VBAWarnings", 1}});

    // Outlook.
    t.key(outlook)
        .numbers({{"DisallowAttachmentCustomization", 1}})
        .texts({{"NoForms3Design", "1"}})
        .numbers({{"DisableOnlineMeetings", 1}, {"FixMapi", 6}, {"DontUpdateFriendlyLogon", 1}});
    t.key(outlook + "\\CustomizableAlerts");
    t.key(outlook + "\\DisabledCmdBarItemsCheckBoxes")
        .texts({{"WebFavorites", "30176"},  {"ToolsSpeech", "5764"},         {"ToolsontheWeb", "7032"},
                {"ToolsCustomize", "797"},  {"HelpOfficeWeb", "3775"},       {"HelpRegistration", "5933"},
                {"HelpRepair", "3774"},     {"WebGo", "0"},                  {"GoInternetCall", "31123"},
                {"ToolsServices", "6863"},  {"ViewBccField", "0"},           {"ViewFromField", "0"},
                {"ActionDisplayMap", "5602"}, {"WebRefreshCurrentPage", "1020"}, {"WebStartPage", "1016"},
                {"WebSearchTheWeb", "1922"}, {"FileOpenSearchTheWeb", "4087"}, {"WebAddress", "1740"}});
    t.key(outlook + "\\DisabledCmdBarItemsList")
        .commandList({"1004", "1016", "1019", "1020", "1021", "1022", "109",  "1104", "1105", "124",  "1004", "1753",
                      "186",  "1891", "1921", "1922", "1922", "30010", "3627", "3774", "3775", "4",    "4394", "4395",
                      "4396", "4397", "4398", "4399", "4400", "5438", "5455", "5461", "5488", "5575", "5577", "5613",
                      "5617", "5623", "5627", "5632", "5633", "5634", "5635", "5636", "5637", "5638", "5639", "5640",
                      "5641", "5642", "5643", "5644", "5646", "5647", "5648", "5649", "5653", "5657", "5658", "5665",
                      "5672", "5673", "5674", "5675", "5676", "5678", "5764", "5933", "5950", "6863", "6864", "6867",
                      "6869", "6870", "6871", "6873", "6874", "6875", "6876", "6877", "6879", "6901", "6902", "6910",
                      "7032", "7091", "7093", "7094", "7095", "797",  "927",  "927",  "984"});
    t.key(outlook + "\\DisabledShortcutKeysCheckBoxes").texts({{"CtrlEnter", "13,8"}});
    t.key(outlook + "\\DisabledShortcutKeysList");
    t.key(outlook + "\\ExchangeConferencing").numbers({{"ExchangeConferencing", 0}});
    t.key(outlook + "\\InstantMessaging").numbers({{"ForceDisableIM", 0}});
    t.key(outlook + "\\JunkEmail").numbers({{"Disable", 0}});
    t.key(outlook + "\\LDAP").numbers({{"DisableVLVBrowsing", 0}});
    t.key(outlook + "\\Options")
        .numbers({{"DisableHTTP", 1}, {"DisableExchange", 1}, {"DisablePOP3", 1}, {"DisableIMAP", 1}, {"DisableOtherTypes", 1}});
    t.key(outlook + "\\Options\\general").numbers({{"NumDaysExpire", 0}, {"Check Default Client", 0}});
    t.key(outlook + "\\Options\\Mail")
        .numbers({{"AutoFormatPlainText", 0}, {"AdHocReviewBehavior", 0}, {"JunkMailProtection", 6},
                  {"Send Mail Immediately", 0}, {"Warn on Dialup", 0}, {"Hangup after Spool", 0}, {"Poll on DUN", 0},
                  {"EditorPreference", 196610}, {"UseWordMail", 0}, {"Message RTF Format", 2},
                  {"UnblockSpecificSenders", 1}, {"UnblockSafeZone", 1}, {"EnableLogging", 1}});
    t.key(outlook + "\\Preferences")
        .numbers({{"AfterMove", 1},         {"CloseOrig", 0},          {"SaveSent", 1},        {"Notification", 0},
                  {"NewmailDesktopAlerts", 0}, {"Importance", 1},      {"Sensitivity", 0},     {"AllowCommasInRecip", 1},
                  {"AutoNameCheck", 1},     {"DeleteWhenRespond", 1},  {"ShowAutoSug", 1},     {"DisableAddinBtns", 0},
                  {"DoAging", 0},           {"EveryDays", 14},         {"PromptForAging", 0},  {"DeleteExpired", 0},
                  {"ArchiveOld", 0},        {"ArchiveMount", 0},       {"ArchivePeriod", 6},   {"ArchiveGranularity", 0},
                  {"ArchiveDelete", 0},     {"DisallowSTS", 0}});
    t.key(outlook + "\\Security").numbers({{"VBAWarnings", 2}});
    t.key(outlook + "\\Setup").numbers({{"ModifyAccounts", 1}});
    t.key(outlook + "\\WindowsMediaMeeting").numbers({{"WindowsMediaMeeting", 0}});

    // PowerPoint.
    t.key(powerPoint);
    t.key(powerPoint + "\\CustomizableAlerts");
    t.key(powerPoint + "\\DisabledCmdBarItemsCheckBoxes")
        .texts({{"FileOpenToolsFind", "0"},   {"FileSaveAsWebPage", "0"},   {"FileWebPagePreview", "0"},
                {"FileSendToMailRecipient", "3738"}, {"InsertHyperlink", "0"}, {"ToolsLanguage", "0"},
                {"ToolsSpeech", "5764"},      {"ToolsCollaboration", "30468"}, {"ToolsontheWeb", "7032"},
                {"ToolsMacro", "0"},          {"ToolsMacroMacros", "0"},    {"ToolsMacroRecord", "0"},
                {"ToolsMacroSecurity", "0"},  {"ToolsMacroVBE", "0"},       {"ToolsMacroWeb", "3631"},
                {"ToolsAddins", "0"},         {"ToolsCustomize", "0"},      {"ToolsOptions", "0"},
                {"HelpOfficeWeb", "3775"},    {"HelpRegistration", "5933"}, {"HelpRepair", "3774"},
                {"WebRefreshCurrentPage", "1020"}, {"WebStartPage", "1016"}, {"WebSearchTheWeb", "1922"},
                {"FileOpenSearchTheWeb", "4087"}, {"WebFavorites", "30176"}, {"WebGo", "30328"},
                {"WebAddress", "1740"}});
    t.key(powerPoint + "\\DisabledCmdBarItemsList")
        .commandList({"1004", "1016", "1017", "1018", "1019", "1020", "1021", "124",  "1561", "1740", "1764", "1848",
                      "1850", "1851", "1852", "1853", "1854", "1855", "1856", "1857", "1858", "1922", "2089", "2188",
                      "222",  "259",  "2891", "2921", "30010", "30176", "30328", "30468", "3631", "3727", "3728", "3738",
                      "3774", "3775", "3820", "3821", "4179", "4711", "548",  "5958", "6139", "642",  "752",  "837",
                      "926",  "927",  "938",  "984",  "2720"});
    t.key(powerPoint + "\\DisabledShortcutKeysCheckBoxes")
        .texts({{"Find", "0"}, {"InsertHyperlink", "0"}, {"ToolsMacroMacros", "0"}, {"ToolsMacroVBE", "0"},
                {"ToolsMacroWeb", "122,20"}});
    t.key(powerPoint + "\\DisabledShortcutKeysList");
    t.key(powerPoint + "\\Options").numbers({{"MRUListActive", 0}, {"SizeOfMRUList", 1}});
    t.key(powerPoint + "\\RecentFolderList").binary("Default", "00");
    t.key(powerPoint + "\\Security").numbers({{"VBAWarnings", 1}, {"DontTrustInstalledFiles", 0}, {"AccessVBOM", 1}});

    // Word.
    t.key(word);
    t.key(word + "\\CustomizableAlerts");
    t.key(word + "\\DisabledCmdBarItemsCheckBoxes")
        .texts({{"FileOpenToolsFind", "0"},  {"FileSaveAsWebPage", "0"},    {"FileWebPagePreview", "0"},
                {"InsertHyperlink", "0"},    {"ToolsSpeech", "5764"},       {"WToolsProtectDoc", "0"},
                {"ToolsCollaboration", "30468"}, {"ToolsontheWeb", "7032"}, {"ToolsMacro", "0"},
                {"ToolsMacroMacros", "0"},   {"ToolsMacroRecord", "0"},     {"ToolsMacroSecurity", "0"},
                {"ToolsMacroVBE", "0"},      {"ToolsMacroWeb", "3631"},     {"ToolsTemplateAddins", "0"},
                {"ToolsCustomize", "0"},     {"ToolsOptions", "0"},         {"HelpOfficeWeb", "3775"},
                {"HelpRegistration", "5933"}, {"HelpRepair", "3774"},       {"WebRefreshCurrentPage", "1020"},
                {"WebStartPage", "1016"},    {"WebSearchTheWeb", "1922"},   {"FileOpenSearchTheWeb", "4087"},
                {"WebFavorites", "30176"},   {"WebGo", "30328"},            {"WebAddress", "1740"}});
    t.key(word + "\\DisabledCmdBarItemsList")
        .commandList({"1004", "1016", "1017", "1018", "1019", "1020", "1021", "1022", "1023", "124",  "1605", "1612",
                      "1707", "1740", "1751", "1764", "178",  "1922", "2188", "259",  "2618", "30010", "30095", "30176",
                      "30328", "30468", "3251", "3271", "354",  "355",  "356",  "357",  "358",  "359",  "360",  "361",
                      "362",  "3621", "3631", "3727", "3728", "3729", "3732", "3733", "3734", "3735", "3736", "3737",
                      "3766", "3774", "3775", "3777", "3798", "3799", "3800", "3902", "3939", "3940", "3941", "3942",
                      "3943", "3944", "3945", "3946", "3947", "3948", "3949", "4034", "4177", "4179", "548",  "5764",
                      "5908", "5909", "5933", "5958", "5965", "7032", "752",  "777",  "8",    "813",  "927",  "938",
                      "984"},
                     {49, 79});
    t.key(word + "\\DisabledShortcutKeysCheckBoxes")
        .texts({{"Find", "0"}, {"InsertHyperlink", "0"}, {"ToolsMacroMacros", "0"}, {"ToolsMacroVBE", "0"},
                {"ToolsMacroWeb", "122,20"}});
    t.key(word + "\\DisabledShortcutKeysList");
    t.key(word + "\\Options").binary("DOC-PATH", "00").binary("PICTURE-PATH", "00");
    t.key(word + "\\Options\\vpref").numbers({{"cFilesMRU_32_4", 0}, {"fWPCommandKeys_18_1", 0}});
    t.key(word + "\\Security").numbers({{"AccessVBOM", 1}});
    return t.take();
}

}  // namespace

const std::vector<PolicyStep>& policySteps() {
    static const std::vector<PolicyStep> steps = buildTable();
    return steps;
}

// ---- The builder ----------------------------------------------------------

double HexADecimal(const QString& text) {
    double sum = 0;
    double place = 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') sum += (c - u'0') * place;
        else if (c >= u'A' && c <= u'F') sum += (c - u'A' + 10) * place;
        else if (c >= u'a' && c <= u'f') sum += (c - u'a' + 10) * place;
        else return 0;
        place *= 16;
    }
    return sum;
}

PoliciesModule::PoliciesModule(machine::Machine&) {}
PoliciesModule::~PoliciesModule() = default;

QString PoliciesModule::buildBinary(const QString& hex) {
    BinarioAcumulado.clear();
    TextoHex = hex;
    for (IndiceHex = 0; IndiceHex < TextoHex.size(); IndiceHex = static_cast<std::int16_t>(IndiceHex + 2)) {
        const QString pair = vb::trim(vb::mid(TextoHex, IndiceHex + 1, 2));
        BinarioAcumulado += vb::chr(static_cast<int>(HexADecimal(pair)));
    }
    return BinarioAcumulado;
}

// ---- MSOPolicies ------------------------------------------------------------

void MSOPolicies(core::ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("MSOPolicies");
    PoliciesModule& module = s.machine.service<PoliciesModule>();
    registry::Registry& store = s.machine.service<registry::Registry>();
    // The set written whole last time is still there: one comparison
    // instead of opening every key again to write what it already holds.
    if (module.setInPlaceAt && *module.setInPlaceAt == store.revision() && !store.hasFaults()) return;
    module.setInPlaceAt.reset();
    try {
        {
            // The set reaches the registry's store in one write, when the
            // batch ends (also when an error ends the sequence early).
            registry::Registry::Batch batch(store);
            module.RegistroPoliticas = std::make_unique<cQueryReg>(s.machine);
            cQueryReg& reg = *module.RegistroPoliticas;
            constexpr cQueryReg::HKEY cu = cQueryReg::HKEY_CURRENT_USER;
            // The codes the registry answers are not looked at.
            for (const PolicyStep& step : policySteps()) {
                switch (step.kind) {
                case PolicyStep::CreateKey: reg.CreateKey(step.key); break;
                case PolicyStep::SetText: reg.SetReg(step.key, step.name, vb::Variant(step.text), cu, 1, true); break;
                case PolicyStep::SetNumber: reg.SetReg(step.key, step.name, vb::Variant::lng(step.number), cu, 4, true); break;
                case PolicyStep::SetBinary:
                    reg.SetReg(step.key, step.name, vb::Variant(module.buildBinary(step.text)), cu, 3, true);
                    break;
                case PolicyStep::DeleteValue: reg.DeleteValue(step.key, step.name, cu); break;
                }
            }
            module.RegistroPoliticas.reset();
        }
        // Written whole and in the store (the batch's end raises when the
        // store could not take it).
        if (!store.hasFaults()) module.setInPlaceAt = store.revision();
    } catch (const vb::Error& e) {
        vb::err().set(e);
        core::ManejaError(s, e.number(), e.description(), QStringLiteral("Policies"), s.ProcedimientoActual, 64, 0, true);
    }
}

}  // namespace environment
