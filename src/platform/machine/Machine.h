#pragma once
// The emulated Windows machine. The programs keep their Windows paths and
// texts ("C:\RespaldosVRN", program folder & "\Personales\Mis Documentos");
// the machine maps them to real folders under its root folder, finds existing
// path components without regard to case, and offers the system services that
// tests replace: sleep, letting pending events run, message boxes, the screen
// size and the user name. Layers attach their per-machine state to it as
// services (the registry store, the desktop, the creatable classes).

#include "platform/automation/Automation.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

class QMessageBox;

namespace machine {

// Message box styles and answers, with the values of the system call.
enum MsgBoxStyle : int {
    kOkOnly = 0,
    kYesNo = 4,
    kCritical = 16,
    kQuestion = 32,
    kExclamation = 48,
    kInformation = 64,
};
enum MsgBoxResult : int { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

// The captions of the message boxes' buttons: the boxes speak the programs'
// language whatever the system's translations are.
inline const QString kOkText = QStringLiteral("Aceptar");
inline const QString kCancelText = QStringLiteral("Cancelar");
inline const QString kYesText = QStringLiteral("Sí");
inline const QString kNoText = QStringLiteral("No");

// The box that Machine::msgBox shows for a prompt, a style and a title: one
// line break for each CR LF of the prompt, the icon and the buttons of the
// style (OK, OK and Cancel, Yes No and Cancel, Yes and No) with the captions
// above, top-most. Lines longer than a box of kMessageWidth pixels can hold
// (less on a small screen, where the box may take only half its width) are
// wrapped at blanks (and, where a word is longer than a line, at path
// separators), into lines of even length rather than a full line and a
// word or two left over.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& prompt, int style, const QString& title);
inline constexpr int kMessageWidth = 400;

struct ScreenSize {
    int width = 1366;
    int height = 768;
};

class Machine {
public:
    // A machine rooted at the real folder `root` (created when missing).
    explicit Machine(const QString& root);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The per-user default root of the machine that the programs run on.
    static QString defaultRoot();

    const QString& root() const { return root_; }

    // ---- Paths -------------------------------------------------------
    // The program's folder as a Windows path (the folder of the executable).
    const QString& programFolder() const { return programFolder_; }
    void setProgramFolder(const QString& windowsPath);
    QString windowsFolder() const { return QStringLiteral("C:\\Windows"); }
    QString systemFolder() const { return QStringLiteral("C:\\Windows\\system32"); }

    // The real path of a Windows path: "X:\a\b" lies under root/X/a/b; a
    // relative path is taken from the program folder; "/" and "\" both
    // separate; every existing component is matched without regard to case
    // (an entry named exactly as written first), and the rest is kept as
    // written. Names found in another case are remembered and checked again
    // before each use.
    QString realPath(const QString& windowsPath) const;
    // The Windows path of a real path under the root ("" when outside it).
    QString windowsPath(const QString& realPath) const;

    bool fileExists(const QString& windowsPath) const;
    bool folderExists(const QString& windowsPath) const;
    // Creates the folder and its missing parents.
    bool createFolder(const QString& windowsPath) const;
    // Names of the files of a folder that match a pattern such as "*.rtf"
    // ("?" one character, "*" any run), without regard to case; sorted.
    QStringList listFiles(const QString& windowsFolder, const QString& pattern = QStringLiteral("*")) const;
    QStringList listFolders(const QString& windowsFolder) const;
    static bool matchesPattern(const QString& name, const QString& pattern);

    // ---- System information ------------------------------------------
    QString userName() const { return userName_; }
    void setUserName(const QString& name) { userName_ = name; }
    QString computerName() const { return computerName_; }
    ScreenSize screenSize() const;
    void setScreenSize(ScreenSize size) { screen_ = size; fixedScreen_ = true; }

    // ---- Services that tests replace --------------------------------
    using SleepFn = std::function<void(int ms)>;
    using DoEventsFn = std::function<void()>;
    using MsgBoxFn = std::function<int(const QString& prompt, int style, const QString& title)>;

    // Waits `ms` milliseconds. The thread waits as a blocking wait does: no
    // timer tick and no click is handled meanwhile; but windows keep being
    // drawn, so a window shown or uncovered just before the wait is painted
    // rather than left blank.
    void sleep(int ms) const;
    void doEvents() const;
    // Shows a message box and returns the button pressed (MsgBoxResult). A
    // box given no title shows the program's title, as the language's
    // message box does (tests that answer boxes see the title as given).
    int msgBox(const QString& prompt, int style, const QString& title) const;
    void setProgramTitle(const QString& title) { programTitle_ = title; }
    const QString& programTitle() const { return programTitle_; }

    void setSleep(SleepFn fn) { sleep_ = std::move(fn); }
    void setDoEvents(DoEventsFn fn) { doEvents_ = std::move(fn); }
    void setMsgBox(MsgBoxFn fn) { msgBox_ = std::move(fn); }
    // Total of the waits asked for through sleep() (tests read it).
    qint64 sleptMs() const { return slept_; }

    // ---- Creatable classes and monikers ------------------------------
    automation::ClassRegistry& classes() { return classes_; }
    vb::Variant createObject(const QString& progId) const { return classes_.createObject(progId); }
    vb::Variant getObject(const QString& moniker) const { return classes_.getObject(moniker); }

    // ---- Per-machine services of the layers --------------------------
    // The machine's one instance of T, made on first use as T(Machine&).
    template <class T>
    T& service() {
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it == services_.end()) {
            auto holder = std::make_shared<Holder<T>>(*this);
            T& ref = holder->value;
            services_.emplace(key, holder);
            order_.push_back(holder);
            return ref;
        }
        return static_cast<Holder<T>*>(it->second.get())->value;
    }
    // Installs a given instance of T (tests), replacing any made before.
    template <class T>
    T& setService(std::unique_ptr<T> value) {
        auto holder = std::make_shared<PtrHolder<T>>(std::move(value));
        T& ref = *holder->value;
        services_[std::type_index(typeid(T))] = holder;
        order_.push_back(holder);
        return ref;
    }

private:
    using Variant = vb::Variant;
    // The entry of the real folder `folder` whose name equals `name` without
    // regard to case ("" when none).
    QString entryInOtherCase(const QString& folder, const QString& name) const;
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        explicit Holder(Machine& m) : value(m) {}
        T value;
    };
    template <class T>
    struct PtrHolder : HolderBase {
        explicit PtrHolder(std::unique_ptr<T> v) : value(std::move(v)) {}
        std::unique_ptr<T> value;
    };

    QString root_;
    QString programFolder_;
    QString userName_;
    QString computerName_ = QStringLiteral("VERANDEL-PC");
    ScreenSize screen_;
    bool fixedScreen_ = false;
    SleepFn sleep_;
    DoEventsFn doEvents_;
    MsgBoxFn msgBox_;
    QString programTitle_;
    mutable qint64 slept_ = 0;
    automation::ClassRegistry classes_;
    // Names found in another letter case, by folder and folded name.
    mutable std::unordered_map<QString, QString> otherCase_;
    std::unordered_map<std::type_index, std::shared_ptr<HolderBase>> services_;
    // Creation order: services are destroyed in reverse, so a service made
    // later (which may lean on an earlier one) goes first.
    std::vector<std::shared_ptr<HolderBase>> order_;
};

}  // namespace machine
