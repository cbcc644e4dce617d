#pragma once
// Application.CommandBars and Document.CommandBars (a bar by name: "Task
// Pane", "Print Preview" ...) and Application.TaskPanes (a pane by its
// WdTaskPanes number). Their visibility belongs to the running instance,
// except "Print Preview", which shows while the window of the document (the
// bars' own, or the active one for the application's) is in print preview.

#include "platform/word/WordObject.h"

namespace word {

class CommandBars : public WordObject<CommandBars> {
public:
    explicit CommandBars(SessionPtr s, std::shared_ptr<Document> doc = nullptr) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<CommandBars>& members();
    Document* owningDocument() { return nullptr; }  // application-wide: the bars belong to the running instance
    std::shared_ptr<Document> doc;  // none: the application's bars
};

class CommandBar : public WordObject<CommandBar> {
public:
    CommandBar(SessionPtr s, QString name, std::shared_ptr<Document> doc = nullptr)
        : WordObject(std::move(s)), name(std::move(name)), doc(std::move(doc)) {}
    static const automation::MemberTable<CommandBar>& members();
    Document* owningDocument() { return nullptr; }  // application-wide: the bars belong to the running instance
    QString name;
    std::shared_ptr<Document> doc;
};

class TaskPanes : public WordObject<TaskPanes> {
public:
    explicit TaskPanes(SessionPtr s) : WordObject(std::move(s)) {}
    static const automation::MemberTable<TaskPanes>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
};

class TaskPane : public WordObject<TaskPane> {
public:
    TaskPane(SessionPtr s, int index) : WordObject(std::move(s)), index(index) {}
    static const automation::MemberTable<TaskPane>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
    int index;
};

// The command bars the application knows, by name.
const QStringList& commandBarNames();

}  // namespace word
