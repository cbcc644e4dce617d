#pragma once
// Application.Options and Application.AutoCorrect. Every option and the
// AutoCorrect list are settings of the user's word processor, written
// through at once (Settings.h); the options are declared once in a table.

#include "platform/word/WordObject.h"

namespace word {

class Options : public WordObject<Options> {
public:
    explicit Options(SessionPtr s) : WordObject(std::move(s)) {}
    static const automation::MemberTable<Options>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
};

class AutoCorrect : public WordObject<AutoCorrect> {
public:
    explicit AutoCorrect(SessionPtr s) : WordObject(std::move(s)) {}
    static const automation::MemberTable<AutoCorrect>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
};

class AutoCorrectEntries : public WordObject<AutoCorrectEntries> {
public:
    explicit AutoCorrectEntries(SessionPtr s) : WordObject(std::move(s)) {}
    static const automation::MemberTable<AutoCorrectEntries>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
};

class AutoCorrectEntryObject : public WordObject<AutoCorrectEntryObject> {
public:
    AutoCorrectEntryObject(SessionPtr s, QString name) : WordObject(std::move(s)), name(std::move(name)) {}
    static const automation::MemberTable<AutoCorrectEntryObject>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
    QString name;  // the entry it stands for; its value is read live
};

// The folder that Options.DefaultFilePath gives for a WdDefaultFilePath.
QString defaultFilePath(Application& app, int path);

}  // namespace word
