// The word-processor program as it starts: on a machine where the install
// step ran, "Word.Application" can be created (and not without it), and an
// instance made visible gets its window on screen from the program itself,
// which the desktop then places and shows.
#include "apps/ProgramWiring.h"
#include "platform/desktop/Desktop.h"
#include "platform/word/Office.h"
#include "platform/word/WordView.h"
#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "shell/OfficeInstallation.h"
#include "shell/StartUpForms.h"
#include "support/TestMachine.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

class WordProgramTest : public ::testing::Test {
protected:
    std::unique_ptr<apps::RunningProgram> start(testing_support::TestMachine& tm) {
        return apps::startProgram(*static_cast<QApplication*>(QCoreApplication::instance()), *tm, core::Flavour::wordProcessor(),
                                  [](core::ProgramState& s) { s.endProgram = [] { throw core::ProgramEnded(); }; });
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(WordProgramTest, WordIsCreatableOnlyWhereTheInstallStepRan) {
    testing_support::TestMachine bare;
    auto program = start(bare);
    EXPECT_EQ(vb::errorNumberOf([&] { bare->createObject(QStringLiteral("Word.Application")); }), vb::kCannotCreateObject);
    program.reset();

    testing_support::TestMachine installed;
    ASSERT_TRUE(shell::installOffice2010(installed.get()));
    EXPECT_TRUE(installed->fileExists(word::Office::executablePath()));
    EXPECT_TRUE(installed->fileExists(QStringLiteral(
        "C:\\Documents and Settings\\candidato\\Datos de programa\\Microsoft\\Document Building Blocks\\3082\\Building Blocks.dotx")));
    auto running = start(installed);
    vb::Variant app = installed->createObject(QStringLiteral("Word.Application"));
    EXPECT_EQ(app.typeName(), QStringLiteral("Application"));
    EXPECT_EQ(vb::toText(app.get(QStringLiteral("Name"))), QStringLiteral("Microsoft Word"));
    app.call(QStringLiteral("Quit"));
}

TEST_F(WordProgramTest, TheProgramShowsTheWindowOfAVisibleInstance) {
    testing_support::TestMachine tm;
    ASSERT_TRUE(shell::installOffice2010(tm.get()));
    auto program = start(tm);
    ASSERT_NE(program->wordWindows, nullptr);
    tm->createFolder(QStringLiteral("C:\\Verandel\\Textalba\\Personales\\Mis Documentos"));
    vb::Variant app = tm->createObject(QStringLiteral("Word.Application"));
    vb::Variant doc = app.get(QStringLiteral("Documents")).call(QStringLiteral("Add"));
    doc.get(QStringLiteral("Content")).put(QStringLiteral("Text"), QStringLiteral("Lo que ve el candidato"));
    desktop::Desktop& desk = desktop::of(*tm);
    const desktop::Handle h = desk.FindWindowA(QStringLiteral("OpusApp"));
    ASSERT_NE(h, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(desk.window(h)->widget, nullptr) << "no window while the instance is invisible";
    app.put(QStringLiteral("Visible"), true);
    QCoreApplication::processEvents();
    QWidget* widget = desk.window(h)->widget;
    ASSERT_NE(widget, nullptr) << "the program made the window";
    EXPECT_TRUE(widget->isVisible());
    auto* view = qobject_cast<word::WordView*>(widget);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->page()->toPlainText().contains(QStringLiteral("Lo que ve el candidato")));
    // The engine docks it above the panel through the desktop.
    desk.SetWindowPos(h, 0, 0, 0, 1366, 648, 0);
    EXPECT_EQ(widget->geometry(), QRect(0, 0, 1366, 648));
    // Quitting takes the window out of sight (kept for the next instance)
    // and its desktop window away.
    QPointer<QWidget> kept = widget;
    app.call(QStringLiteral("Quit"));
    QCoreApplication::processEvents();
    ASSERT_FALSE(kept.isNull());
    EXPECT_FALSE(kept->isVisible());
    EXPECT_FALSE(desk.IsWindow(h));
}

}  // namespace
