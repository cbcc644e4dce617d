// The graders' Word-restart path (the error path of items 7 and 120): Word's
// 5941 makes the item untouched; any other error, a dead instance's 462 among
// them, ends Word's process and leaves a fresh instance in AppOffice, which the
// engine then closes as usual.
#include "WordItemFixture.h"

#include "platform/desktop/Desktop.h"

namespace word_items_test {
namespace {

using wordprocessor::WordBranches;
using wordprocessor::WordGrading;

class RestartPath : public WordItemTest {
protected:
    // The branches below are the test's own, and so are their texts.
    RestartPath() { textsOfTheGraders = false; }
    // Grades as item 7 with `branch`, on item 42's document opened as the
    // engine opens it.
    std::int16_t gradeWithBranch(const std::function<void(WordGrading&)>& branch) {
        const WordBranches table{{7, branch}};
        WordGrading g(*items, engine::GradingCall{7, 1, 20, QStringLiteral("WC03Q07")});
        const std::int16_t score = wordprocessor::gradeWith(g, QStringLiteral("CalificaReactivo"), table);
        item.ID = 7;
        return score;
    }
    word::Office& office() { return machine->service<word::Office>(); }
};

TEST_F(RestartPath, AMissingStyleClosesTheDocumentAndLeavesTheItemUntouched) {
    open(42);
    const qint64 before = office().running().front()->processId;
    const std::int16_t score = gradeWithBranch([](WordGrading& g) {
        g.withWordRestart([&] {
            g.activeDocument().get(QStringLiteral("Styles"), QStringLiteral("Elementos"));
            g.pass();
        });
    });
    EXPECT_EQ(score, 0);
    EXPECT_EQ(rows(), std::vector<StoredRow>{wrong(wordprocessor::kUntouched)});
    EXPECT_EQ(openDocuments(), 0);
    ASSERT_EQ(office().running().size(), 1u);
    EXPECT_EQ(office().running().front()->processId, before) << "the same Word goes on";
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

TEST_F(RestartPath, AnyOtherErrorStartsAFreshWordAndKeepsTheFeedback) {
    open(42);
    const qint64 before = office().running().front()->processId;
    const QString templates = vb::toText(app().get(QStringLiteral("Options")).get(QStringLiteral("DefaultFilePath"), 2));
    const std::int16_t score = gradeWithBranch([](WordGrading& g) {
        g.fail(1, QStringLiteral("Lo visto antes del error. "));
        g.withWordRestart([&] { g.activeDocument().get(QStringLiteral("NoEsUnMiembro")); });
    });
    EXPECT_EQ(score, 0);
    EXPECT_EQ(rows(), std::vector<StoredRow>{wrong(QStringLiteral("Lo visto antes del error."))});
    EXPECT_EQ(word().RutaAuxiliar, templates);
    ASSERT_EQ(office().running().size(), 1u);
    word::Application* after = office().running().front().get();
    EXPECT_NE(after->processId, before);
    EXPECT_TRUE(after->visible);
    EXPECT_EQ(automation::as<word::Application>(state.AppOffice), after) << "AppOffice holds the new instance";
    desktop::Desktop& desk = desktop::of(*machine);
    EXPECT_EQ(desk.window(desk.FindWindowA(QStringLiteral("OpusApp")))->rect, QRect(-5, 0, 1024, 648));
    // The engine closes and quits whatever the grader left.
    items->CierraEscenario();
    EXPECT_TRUE(office().running().empty());
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

TEST_F(RestartPath, ADeadWordIsReplacedAndItsFolderLeftAsItWas) {
    open(42);
    word().RutaAuxiliar = QStringLiteral("de antes");
    word::Application* dead = office().running().front().get();
    ASSERT_TRUE(office().terminateProcess(dead->processId));
    const std::int16_t score = gradeWithBranch([](WordGrading& g) {
        g.fail(1, QStringLiteral("Sin revisar. "));
        g.withWordRestart([&] { g.activeDocument().get(QStringLiteral("Name")); });
    });
    EXPECT_EQ(score, 0);
    EXPECT_EQ(rows(), std::vector<StoredRow>{wrong(QStringLiteral("Sin revisar."))}) << log().toStdString();
    EXPECT_EQ(word().RutaAuxiliar, QStringLiteral("de antes")) << "the dead instance could not tell its folder";
    EXPECT_TRUE(log().contains(QStringLiteral("; 462; "))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("; FrmMotordeReactivos; CalificaReactivo; 64; 0"))) << log().toStdString();
    ASSERT_EQ(office().running().size(), 1u);
    EXPECT_TRUE(office().running().front()->alive());
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("Name"))), QStringLiteral("Microsoft Word"));
}

}  // namespace
}  // namespace word_items_test
