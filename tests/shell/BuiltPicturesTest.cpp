// The pictures of the first windows, made at build time: a program that
// carries them (this test links them, as the programs do) draws none of them
// while it shows the splash, the terms and the candidate screen, and each
// carried picture is the one the drawing code makes now.
#include "StartUpFixture.h"

#include "shell/Pictures.h"
#include "shell/StartUpForms.h"
#include "shell/WizardForms.h"

#include <QFile>
#include <QMap>
#include <QResource>

namespace {

using startup_test::ShellTest;
using BuiltPicturesTest = ShellTest;

// The splash, the terms and the candidate screen of a program.
void showFirstWindows(core::ProgramState& state) {
    shell::Screens screens(state);
    screens.show<shell::frmInicio>();
    screens.show<shell::FrmAcuerdo>();
    screens.show<shell::FrmUsuario>();
}

TEST_F(BuiltPicturesTest, TheFirstWindowsOfBothProgramsLoadEveryPictureTheyShow) {
    const int drawn = shell::pictures::builtPicturesDrawn();
    showFirstWindows(s);
    core::ProgramState word(*tm, core::Flavour::wordProcessor());
    word.endProgram = [] {};
    showFirstWindows(word);
    (void)shell::pictures::logo();
    EXPECT_EQ(shell::pictures::builtPicturesDrawn(), drawn);
}

TEST_F(BuiltPicturesTest, EachCarriedPictureIsWhatTheCodeDrawsNow) {
    QMap<QString, QImage> drawn;
    shell::pictures::recordBuiltPictures([&](const QString& name, const QImage& picture) { drawn.insert(name, picture); });
    showFirstWindows(s);
    core::ProgramState word(*tm, core::Flavour::wordProcessor());
    word.endProgram = [] {};
    showFirstWindows(word);
    shell::pictures::stopRecordingBuiltPictures();
    // Both splashes, both terms, the terms' six small pictures, the candidate
    // screen and its two buttons (and the logo, unless an earlier test of
    // this run made it already).
    EXPECT_GE(drawn.size(), 14);
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
        QFile carried(QStringLiteral(":/pictures/") + it.key());
        ASSERT_TRUE(carried.open(QIODevice::ReadOnly)) << it.key().toStdString();
        EXPECT_TRUE(carried.readAll() == shell::pictures::builtPictureBytes(it.value())) << it.key().toStdString();
        // Carried uncompressed, with its lines on 32-bit boundaries, so the
        // windows show it where it lies.
        const QResource resource(QStringLiteral(":/pictures/") + it.key());
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << it.key().toStdString();
        EXPECT_EQ(reinterpret_cast<quintptr>(resource.data()) % 4, 0u) << it.key().toStdString();
    }
}

// A carried picture, once loaded, shows exactly what the code draws, and a
// window may paint over it without touching the carried bytes.
TEST_F(BuiltPicturesTest, ALoadedPictureIsTheDrawnOne) {
    const int drawn = shell::pictures::builtPicturesDrawn();
    const QImage loaded = shell::pictures::splashBackground(2).toImage();
    const QImage terms = shell::pictures::termsPicture(QStringLiteral("Excel")).toImage();
    ASSERT_EQ(shell::pictures::builtPicturesDrawn(), drawn) << "carried, not drawn";
    shell::pictures::recordBuiltPictures([](const QString&, const QImage&) {});
    const QImage made = shell::pictures::splashBackground(2).toImage();
    shell::pictures::stopRecordingBuiltPictures();
    EXPECT_EQ(loaded.size(), QSize(494, 305));
    EXPECT_TRUE(loaded == made);
    QPixmap painted = shell::pictures::splashBackground(2);
    painted.fill(Qt::red);
    EXPECT_TRUE(shell::pictures::splashBackground(2).toImage() == made);
    EXPECT_EQ(terms.size(), QSize(743, 1066));
}

// A picture that is not carried is drawn, once per run.
TEST_F(BuiltPicturesTest, APictureNotCarriedIsDrawn) {
    const int drawn = shell::pictures::builtPicturesDrawn();
    const QPixmap picture = shell::pictures::button({31, 17}, Qt::darkRed, shell::pictures::Symbol::Word, QStringLiteral("OTRO"));
    EXPECT_EQ(picture.size(), QSize(31, 17));
    EXPECT_EQ(shell::pictures::builtPicturesDrawn(), drawn + 1);
    // Drawn once per run: a window that shows it again gets the same picture.
    const QPixmap again = shell::pictures::button({31, 17}, Qt::darkRed, shell::pictures::Symbol::Word, QStringLiteral("OTRO"));
    EXPECT_EQ(again.cacheKey(), picture.cacheKey());
    EXPECT_EQ(shell::pictures::builtPicturesDrawn(), drawn + 1);
}

}  // namespace
