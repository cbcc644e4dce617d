#include "platform/word/Application.h"
#include "platform/word/EmbeddedObjects.h"
#include "platform/word/SmartArt.h"
#include "platform/office/ApplicationMembers.h"

#include "platform/word/Lists.h"
#include "platform/word/Macros.h"

#include "platform/word/CommandBars.h"
#include "platform/word/Preview.h"
#include "platform/word/Review.h"
#include "platform/word/Constants.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/Options.h"
#include "platform/word/Selection.h"
#include "platform/word/Galleries.h"
#include "platform/word/Templates.h"
#include "platform/word/Windows.h"
#include "platform/machine/Machine.h"
#include "runtime/Runtime.h"

#include <QFile>
#include <QFileInfo>

namespace word {

using automation::MemberTable;

Application::Application(SessionPtr s) : WordObject(std::move(s)) { registerEmbeddedObjects(); }

Application::~Application() { office::endSession(session_); }

std::shared_ptr<Application> Application::create(machine::Machine& m) { return office::startSession<Application>(m); }

QString Application::caption() const {
    return active_ ? active_->name + QStringLiteral(" - Microsoft Word") : QStringLiteral("Microsoft Word");
}

DocumentPtr newDocument(Application& app) {
    auto d = std::make_shared<Document>(app.session());
    d->window = std::make_shared<Window>(app.session(), d.get());
    d->window->selection = std::make_shared<Selection>(app.session(), d);
    return d;
}

Document& Application::requireActive() const {
    if (!active_) fail(kNotAvailable, QStringLiteral("Este comando no está disponible porque no hay ningún documento abierto."));
    return *active_;
}

void Application::activate(Document* d) { active_ = d; }

void Application::forget(Document* d) {
    auto it = std::find_if(documents.begin(), documents.end(), [&](const DocumentPtr& x) { return x.get() == d; });
    if (it == documents.end()) return;
    auto keep = *it;
    documents.erase(it);
    if (active_ == d) active_ = documents.empty() ? nullptr : documents.front().get();
}

QString Application::currentDirectory() const {
    QString dir = currentFolder.isEmpty() ? settings().documentsFolder() : currentFolder;
    while (dir.endsWith(u'\\') && dir.size() > 3) dir.chop(1);
    return dir;
}

namespace {

DocumentPtr readFile(Application& app, const QString& windowsPath, bool withWindow) {
    machine::Machine& m = app.machine();
    const QString real = m.realPath(windowsPath);
    QFile file(real);
    if (!file.open(QIODevice::ReadOnly)) fail(kFileNotFound, QStringLiteral("No se encontró el archivo '%1'.").arg(windowsPath));
    DocumentPtr d = withWindow ? newDocument(app) : std::make_shared<Document>(app.session());
    readDocumentFile(*d, file.readAll());
    const QFileInfo info(real);
    d->name = info.fileName();
    d->path = m.windowsPath(info.absolutePath());
    d->setSaved(true);
    return d;
}

}  // namespace

DocumentPtr Application::open(const QString& windowsPath, const QString& password, const QString& writePassword, bool readOnly) {
    machine::Machine& m = machine();
    QString path = windowsPath.trimmed();
    if (!path.isEmpty() && !path.contains(u'\\')) path = currentDirectory() + u'\\' + path;
    const QString real = m.realPath(path);
    if (path.isEmpty() || !QFileInfo(real).isFile()) fail(kFileNotFound, QStringLiteral("No se encontró el archivo '%1'.").arg(windowsPath));
    // A document already open comes back, with its changes.
    for (const DocumentPtr& d : documents) {
        if (!d->path.isEmpty() && m.realPath(d->fullName()) == real) {
            activate(d.get());
            changed();
            return d;
        }
    }
    DocumentPtr d = readFile(*this, path, true);
    if (!d->openPassword.matches(password))
        fail(kOpenPasswordWrong, QStringLiteral("La contraseña no es correcta. Word no puede abrir el documento."));
    // Without its write password a document opens read-only.
    d->readOnly = readOnly || (d->writePassword.isSet() && !d->writePassword.matches(writePassword));
    // A template file attached to documents and opened now is the same one.
    templates_.erase(real);
    documents.insert(documents.begin(), d);
    activate(d.get());
    if (onDocumentsChanged) onDocumentsChanged(*this);
    changed();
    return d;
}

DocumentPtr Application::add(const QString& templatePath, bool asTemplate) {
    DocumentPtr d;
    if (!templatePath.trimmed().isEmpty() && templatePath.compare(QLatin1String("Normal"), Qt::CaseInsensitive) != 0 &&
        templatePath.compare(QLatin1String("Normal.dotm"), Qt::CaseInsensitive) != 0) {
        QString path = templatePath.trimmed();
        if (!path.contains(u'\\')) path = settings().userTemplatesFolder() + u'\\' + path;
        d = readFile(*this, path, true);
        d->attachedTemplate = d->fullName();
        d->openPassword.set(QString());
        d->writePassword.set(QString());
        d->buildingBlocks.clear();
    } else {
        d = newDocument(*this);
        d->content.styles = normalTemplate()->content.styles;
        d->properties.builtIn[3] = Variant(settings().userName());
        d->properties.builtIn[11] = Variant::date(vb::rt().now());
    }
    d->path.clear();
    d->type = asTemplate ? wd::TypeTemplate : wd::TypeDocument;
    d->fileFormat = asTemplate ? wd::FormatXMLTemplate : wd::FormatXMLDocument;
    d->compatibilityMode = wd::Word2010;
    d->name = asTemplate ? QStringLiteral("Plantilla%1").arg(nextUntitledTemplate()) : QStringLiteral("Documento%1").arg(nextUntitled());
    d->readOnly = false;
    d->setSaved(true);
    documents.insert(documents.begin(), d);
    activate(d.get());
    if (onDocumentsChanged) onDocumentsChanged(*this);
    changed();
    return d;
}

// ---- templates -------------------------------------------------------------------------

DocumentPtr Application::normalTemplate() {
    if (normal_) return normal_;
    const QString path = settings().normalTemplatePath();
    if (machine().fileExists(path)) {
        try {
            normal_ = readFile(*this, path, false);
        } catch (const vb::Error&) {
            normal_.reset();  // a damaged Normal.dotm is replaced by a fresh one, as Word does
        }
    }
    if (!normal_) {
        normal_ = std::make_shared<Document>(session_);
        normal_->name = QStringLiteral("Normal.dotm");
        normal_->path = settings().userTemplatesFolder();
        normal_->type = wd::TypeTemplate;
        normal_->fileFormat = wd::FormatXMLTemplateMacroEnabled;
        normal_->setSaved(true);
    }
    return normal_;
}

DocumentPtr Application::loadedTemplate(const QString& windowsPath) {
    machine::Machine& m = machine();
    const QString real = m.realPath(windowsPath);
    for (const DocumentPtr& d : documents)
        if (!d->path.isEmpty() && m.realPath(d->fullName()) == real) return d;
    auto it = templates_.find(real);
    if (it != templates_.end()) return it->second;
    DocumentPtr t;
    if (QFileInfo(real).isFile()) {
        try {
            t = readFile(*this, windowsPath, false);
        } catch (const vb::Error&) {
            t.reset();
        }
    }
    if (!t) {
        // A template that is not there: only its name is known.
        t = std::make_shared<Document>(session_);
        t->name = windowsPath.section(u'\\', -1);
        t->path = windowsPath.section(u'\\', 0, -2);
        t->type = wd::TypeTemplate;
        t->fileFormat = formatForExtension(t->name);
        t->setSaved(true);
    }
    templates_[real] = t;
    return t;
}

DocumentPtr Application::buildingBlocksTemplate() { return loadedTemplate(settings().buildingBlocksPath()); }

// ---- life ---------------------------------------------------------------------------------

void Application::quit(bool save) {
    if (!session_->alive) return;
    if (save) {
        auto docs = documents;
        for (const DocumentPtr& d : docs)
            if (!d->saved() && !d->readOnly) d->saveTo(d->path.isEmpty() ? d->name : d->fullName(), d->fileFormat);
        std::vector<DocumentPtr> templates;
        if (normal_) templates.push_back(normal_);
        for (const auto& [path, t] : templates_) templates.push_back(t);
        for (const DocumentPtr& t : templates) {
            if (t->saved()) continue;
            machine().createFolder(t->path);  // Word's own folders are made when missing
            t->saveTo(t->fullName(), t->fileFormat);
        }
    }
    end(false);
}

void Application::end(bool killed) {
    if (!session_->alive) return;
    session_->alive = false;
    auto docs = documents;
    for (const DocumentPtr& d : docs) {
        d->closed = true;
        if (d->window) {
            d->window->selection.reset();
            d->window->doc = nullptr;
        }
    }
    documents.clear();
    active_ = nullptr;
    normal_.reset();
    templates_.clear();
    visible = false;
    if (onEnd) onEnd(*this, killed);
}

// ---- members -------------------------------------------------------------------------------

const MemberTable<Application>& Application::members() {
    static const MemberTable<Application> table = [] {
        MemberTable<Application> t(QStringLiteral("Application"));
        office::addApplicationMembers(t, QStringLiteral("Microsoft Word"));
        t.prop(QStringLiteral("Build"), [](Application&, const Args&) { return Variant(QStringLiteral("14.0.4762")); });
        // ---- window and settings --------------------------------------------------------
        office::addWindowMembers(t, wordBool, [](int s) {
            if (s < 0 || s > 2) outOfRange();
        });
        auto edge = [&t](const char* name, int which) {
            t.setting(QString::fromLatin1(name),
                      [which](Application& a, const Args&) {
                          const QRect r = a.windowRect();
                          const int values[] = {r.left(), r.top(), r.width(), r.height()};
                          return Variant(values[which]);
                      },
                      [which](Application& a, const Args&, const Variant& v) {
                          QRect r = a.windowRect();
                          const int n = vb::toLong(v);
                          if (which == 0) r.moveLeft(n);
                          if (which == 1) r.moveTop(n);
                          if (which == 2) r.setWidth(std::max(n, 0));
                          if (which == 3) r.setHeight(std::max(n, 0));
                          a.geometry = r;
                          if (a.moveWindow) a.moveWindow(r);
                          a.changed();
                      });
        };
        edge("Left", 0);
        edge("Top", 1);
        edge("Width", 2);
        edge("Height", 3);
        addMacroMembers(t);
        t.setting(QStringLiteral("DisplayRecentFiles"), [](Application& a, const Args&) { return wordBool(a.displayRecentFiles); },
                  [](Application& a, const Args&, const Variant& v) { a.displayRecentFiles = vb::toBool(v); });
        t.setting(QStringLiteral("ScreenUpdating"), [](Application& a, const Args&) { return wordBool(a.screenUpdating); },
                  [](Application& a, const Args&, const Variant& v) { a.screenUpdating = vb::toBool(v); });
        t.setting(QStringLiteral("DisplayAlerts"), [](Application& a, const Args&) { return Variant(a.displayAlerts); },
                  [](Application& a, const Args&, const Variant& v) { a.displayAlerts = vb::toLong(v); });
        t.setting(QStringLiteral("DefaultSaveFormat"), [](Application& a, const Args&) { return Variant(a.defaultSaveFormat); },
                  [](Application& a, const Args&, const Variant& v) { a.defaultSaveFormat = vb::toText(v); });
        t.method(QStringLiteral("ChangeFileOpenDirectory"), [](Application& a, const Args& args) {
            const QString folder = vb::toText(args.at(0, QStringLiteral("Path")));
            if (folder.trimmed().isEmpty() || !a.machine().folderExists(folder))
                fail(kBadFileName, QStringLiteral("Esta no es una ubicación válida (%1).").arg(folder));
            a.currentFolder = folder;
            return Variant();
        });
        t.setting(QStringLiteral("UserName"), [](Application& a, const Args&) { return Variant(a.settings().userName()); },
                  [](Application& a, const Args&, const Variant& v) { a.settings().setUserName(vb::toText(v)); });
        t.setting(QStringLiteral("UserInitials"), [](Application& a, const Args&) { return Variant(a.settings().userInitials()); },
                  [](Application& a, const Args&, const Variant& v) { a.settings().setUserInitials(vb::toText(v)); });
        t.prop(QStringLiteral("Options"), [](Application& a, const Args&) { return automation::make<Options>(a.session()); });
        t.prop(QStringLiteral("AutoCorrect"), [](Application& a, const Args&) { return automation::make<AutoCorrect>(a.session()); });
        t.prop(QStringLiteral("SmartArtLayouts"), [](Application& a, const Args& args) { return collectionOrItem(makeSmartArtLayouts(a.session()), args); });
        t.method(QStringLiteral("ListGalleries"), [](Application& a, const Args& args) { return collectionOrItem(makeListGalleries(a), args); });
        t.prop(QStringLiteral("WordBasic"), [](Application& a, const Args&) { return automation::make<WordBasic>(a.session()); });
        t.method(QStringLiteral("CommandBars"), [](Application& a, const Args& args) {
            return collectionOrItem(automation::make<CommandBars>(a.session()), args);
        });
        t.method(QStringLiteral("TaskPanes"), [](Application& a, const Args& args) {
            return collectionOrItem(automation::make<TaskPanes>(a.session()), args);
        });
        // ---- measures ----------------------------------------------------------------------
        t.method(QStringLiteral("PointsToCentimeters"), [](Application&, const Args& args) {
            return single(vb::toDouble(args.at(0, QStringLiteral("Points"))) / 28.3464567);
        });
        t.method(QStringLiteral("CentimetersToPoints"), [](Application&, const Args& args) {
            return single(vb::toDouble(args.at(0, QStringLiteral("Centimeters"))) * 28.3464567);
        });
        t.method(QStringLiteral("InchesToPoints"), [](Application&, const Args& args) {
            return single(vb::toDouble(args.at(0, QStringLiteral("Inches"))) * 72.0);
        });
        t.method(QStringLiteral("PointsToInches"), [](Application&, const Args& args) {
            return single(vb::toDouble(args.at(0, QStringLiteral("Points"))) / 72.0);
        });
        // ---- documents ------------------------------------------------------------------------
        t.method(QStringLiteral("Documents"), [](Application& a, const Args& args) {
            return collectionOrItem(automation::make<Documents>(a.session()), args);
        });
        t.method(QStringLiteral("Windows"), [](Application& a, const Args& args) {
            return collectionOrItem(automation::make<Windows>(a.session()), args);
        });
        t.prop(QStringLiteral("ActiveDocument"), [](Application& a, const Args&) { return a.requireActive().self(); });
        t.prop(QStringLiteral("ActiveWindow"), [](Application& a, const Args&) { return Variant(ObjectPtr(a.requireActive().window)); });
        t.prop(QStringLiteral("Selection"), [](Application& a, const Args&) {
            Document& d = a.requireActive();
            return Variant(ObjectPtr(d.window->selection));
        });
        t.method(QStringLiteral("Templates"), [](Application& a, const Args& args) { return collectionOrItem(makeTemplates(a), args); });
        t.prop(QStringLiteral("NormalTemplate"), [](Application& a, const Args&) {
            return automation::make<Template>(a.session(), a.normalTemplate(), true);
        });
        t.method(QStringLiteral("Activate"), [](Application& a, const Args&) {
            a.changed();
            return Variant();
        });
        t.method(QStringLiteral("Quit"), [](Application& a, const Args& args) {
            const Variant save = args.at(0, QStringLiteral("SaveChanges"));
            bool doSave = false;
            if (save.isBoolean()) doSave = save.boolValue();
            else if (vb::isNumeric(save)) doSave = vb::toLong(save) == wd::SaveChanges;
            a.quit(doSave);
            return Variant();
        });
        addPreviewMembers(t);
        addReviewMembers(t);
        return t;
    }();
    return table;
}

}  // namespace word
