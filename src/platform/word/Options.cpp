#include "platform/word/Options.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/machine/Machine.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

namespace {

struct OptionSpec {
    const char* name;
    bool boolean;  // else a whole number
    int defaultValue;
};

// The options the object model offers, with Word 2010's defaults.
const OptionSpec kOptions[] = {
    {"ShowReadabilityStatistics", true, 0},
    {"CheckSpellingAsYouType", true, -1},
    {"CheckGrammarAsYouType", true, -1},
    {"CheckGrammarWithSpelling", true, -1},
    {"SuggestSpellingCorrections", true, -1},
    {"ReplaceSelection", true, -1},
    {"AllowDragAndDrop", true, -1},
    {"AutoFormatAsYouTypeReplaceQuotes", true, -1},
    {"AutoFormatAsYouTypeApplyNumberedLists", true, -1},
    {"AutoFormatAsYouTypeApplyBulletedLists", true, -1},
    {"AutoFormatAsYouTypeReplaceHyperlinks", true, -1},
    {"SmartCutPaste", true, -1},
    {"Overtype", true, 0},
    {"CreateBackup", true, 0},
    {"AllowFastSave", true, 0},
    {"BackgroundSave", true, -1},
    {"SaveInterval", false, 10},
    {"SavePropertiesPrompt", true, 0},
    {"SaveNormalPrompt", true, 0},
    {"UpdateLinksAtOpen", true, -1},
    {"ConfirmConversions", true, 0},
    {"DisplayPasteOptions", true, -1},
    {"AnimateScreenMovements", true, -1},
    {"PrintBackground", true, -1},
    {"WarnBeforeSavingPrintingSendingMarkup", true, 0},
    {"MeasurementUnit", false, 1},
    {"DisplaySmartTagButtons", true, 0},
    {"ShowDevTools", true, 0},
};

// AutoCorrect flags, with their defaults.
const OptionSpec kAutoCorrectFlags[] = {
    {"ReplaceText", true, -1},       {"CorrectInitialCaps", true, -1}, {"CorrectSentenceCaps", true, -1},
    {"CorrectDays", true, -1},       {"CorrectCapsLock", true, -1},    {"CorrectTableCells", true, -1},
    {"ReplaceTextFromSpellingChecker", true, -1},
};


}  // namespace

QString defaultFilePath(Application& app, int path) {
    const Settings s = app.settings();
    if (auto stored = s.text(QStringLiteral("DefaultFilePath%1").arg(path)); stored && !stored->isEmpty()) return *stored;
    switch (path) {
    case wd::DocumentsPath: return s.documentsFolder();
    case wd::PicturesPath: return s.picturesFolder();
    case wd::UserTemplatesPath: return s.userTemplatesFolder();
    case wd::AutoRecoverPath: return s.autoRecoverFolder();
    case wd::StartupPath: return s.profileFolder() + QStringLiteral("\\Datos de programa\\Microsoft\\Word\\INICIO");
    case wd::ToolsPath:
    case wd::ProgramPath:
    case wd::GraphicsFiltersPath:
    case wd::TextConvertersPath:
    case wd::ProofingToolsPath:
    case wd::StyleGalleryPath:
    case wd::BorderArtPath: return app.installPath;
    case wd::TempFilePath: return app.machine().windowsFolder() + QStringLiteral("\\Temp");
    case wd::CurrentFolderPath: return app.currentDirectory();
    case wd::WorkgroupTemplatesPath:
    case wd::UserOptionsPath:
    case wd::TutorialPath: return QString();
    default: outOfRange();
    }
}

const MemberTable<Options>& Options::members() {
    static const MemberTable<Options> table = [] {
        MemberTable<Options> t(QStringLiteral("Options"));
        for (const OptionSpec& o : kOptions) {
            const QString name = QString::fromLatin1(o.name);
            const OptionSpec spec = o;
            t.setting(name,
                      [name, spec](Options& x, const Args&) {
                          const auto v = x.app().settings().number(name);
                          if (spec.boolean) return wordBool(v ? *v != 0 : spec.defaultValue != 0);
                          return Variant(v ? int(*v) : spec.defaultValue);
                      },
                      [name, spec](Options& x, const Args&, const Variant& v) {
                          if (spec.boolean) x.app().settings().setFlag(name, vb::toBool(v));
                          else x.app().settings().setNumber(name, std::uint32_t(vb::toLong(v)));
                      });
        }
        t.setting(QStringLiteral("DefaultFilePath"),
                  [](Options& x, const Args& a) { return Variant(defaultFilePath(x.app(), vb::toLong(a.at(0, QStringLiteral("Path"))))); },
                  [](Options& x, const Args& a, const Variant& v) {
                      const int path = vb::toLong(a.at(0, QStringLiteral("Path")));
                      defaultFilePath(x.app(), path);  // checks the number
                      const QString folder = vb::toText(v);
                      if (!folder.isEmpty() && !x.machine().folderExists(folder)) fail(kBadFileName, QStringLiteral("Esta no es una ubicación válida."));
                      x.app().settings().setText(QStringLiteral("DefaultFilePath%1").arg(path), folder);
                  });
        t.prop(QStringLiteral("Application"), [](Options& x, const Args&) { return x.app().self(); });
        return t;
    }();
    return table;
}

// ---- AutoCorrect ----------------------------------------------------------------------

const MemberTable<AutoCorrect>& AutoCorrect::members() {
    static const MemberTable<AutoCorrect> table = [] {
        MemberTable<AutoCorrect> t(QStringLiteral("AutoCorrect"));
        for (const OptionSpec& o : kAutoCorrectFlags) {
            const QString name = QString::fromLatin1(o.name);
            const bool def = o.defaultValue != 0;
            t.setting(name, [name, def](AutoCorrect& x, const Args&) { return wordBool(x.app().settings().flag(QStringLiteral("AutoCorrect") + name, def)); },
                      [name](AutoCorrect& x, const Args&, const Variant& v) { x.app().settings().setFlag(QStringLiteral("AutoCorrect") + name, vb::toBool(v)); });
        }
        t.method(QStringLiteral("Entries"), [](AutoCorrect& x, const Args& a) {
            return collectionOrItem(automation::make<AutoCorrectEntries>(x.session()), a);
        });
        t.prop(QStringLiteral("Application"), [](AutoCorrect& x, const Args&) { return x.app().self(); });
        return t;
    }();
    return table;
}

const MemberTable<AutoCorrectEntries>& AutoCorrectEntries::members() {
    static const auto table = MemberTable<AutoCorrectEntries>(QStringLiteral("AutoCorrectEntries"))
        .prop(QStringLiteral("Count"), [](AutoCorrectEntries& e, const Args&) { return Variant(int(e.app().settings().autoCorrectEntries().size())); })
        .method(QStringLiteral("Item"), [](AutoCorrectEntries& e, const Args& a) {
            const auto list = e.app().settings().autoCorrectEntries();
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(list.size()),
                [&](int i) { return automation::make<AutoCorrectEntryObject>(e.session(), list[i - 1].name); },
                [&](int i) { return list[i - 1].name; });
        })
        .defaultMember(QStringLiteral("Item"))
        .method(QStringLiteral("Add"), [](AutoCorrectEntries& e, const Args& a) {
            const QString name = vb::toText(a.at(0, QStringLiteral("Name")));
            const QString value = vb::toText(a.at(1, QStringLiteral("Value")));
            if (name.isEmpty() || name.size() > 31 || name.contains(u' ')) fail(kCommandFailed, QStringLiteral("El nombre de la entrada de Autocorrección no es válido."));
            auto list = e.app().settings().autoCorrectEntries();
            auto it = std::find_if(list.begin(), list.end(), [&](const AutoCorrectEntry& x) { return x.name == name; });
            if (it != list.end()) it->value = value;
            else list.push_back({name, value});
            e.app().settings().setAutoCorrectEntries(list);
            return automation::make<AutoCorrectEntryObject>(e.session(), name);
        });
    return table;
}

const MemberTable<AutoCorrectEntryObject>& AutoCorrectEntryObject::members() {
    auto entry = [](AutoCorrectEntryObject& x) {
        const auto list = x.app().settings().autoCorrectEntries();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == x.name) return std::make_pair(int(i), list[i]);
        objectDeleted();
    };
    static const auto table = MemberTable<AutoCorrectEntryObject>(QStringLiteral("AutoCorrectEntry"))
        .prop(QStringLiteral("Name"), [entry](AutoCorrectEntryObject& x, const Args&) { return Variant(entry(x).second.name); })
        .defaultMember(QStringLiteral("Name"))
        .setting(QStringLiteral("Value"), [entry](AutoCorrectEntryObject& x, const Args&) { return Variant(entry(x).second.value); },
                 [entry](AutoCorrectEntryObject& x, const Args&, const Variant& v) {
                     const int i = entry(x).first;
                     auto list = x.app().settings().autoCorrectEntries();
                     list[i].value = vb::toText(v);
                     x.app().settings().setAutoCorrectEntries(list);
                 })
        .prop(QStringLiteral("Index"), [entry](AutoCorrectEntryObject& x, const Args&) { return Variant(entry(x).first + 1); })
        .method(QStringLiteral("Delete"), [entry](AutoCorrectEntryObject& x, const Args&) {
            const int i = entry(x).first;
            auto list = x.app().settings().autoCorrectEntries();
            list.erase(list.begin() + i);
            x.app().settings().setAutoCorrectEntries(list);
            return Variant();
        });
    return table;
}

}  // namespace word
