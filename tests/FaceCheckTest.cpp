// SPDX-License-Identifier: MIT
#include "ui/FaceCheck.h"
#include "platform/Fonts.h"
#include "tests/FontConfig.h"
#include "tests/FormFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>

namespace {

// Checks the warning about missing page fonts, first with whatever this machine has and then with
// chosen font folders. The first test counts paints of a window to prove that the box waits for
// the first paint and comes at most once. The second starts this same program as a child that runs
// only the first test under its own font configuration, and reads the result from the child's
// output. The line with the lacking faces is therefore an interface between the two tests.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Whatever faces are installed: once the window is painted, a box naming the lacking faces and the
// packages to install, or none; never a second one.
TEST(Start, WarnsWhenNoInstalledFaceDrawsThePage) {
    ModalBoxes boxes;
    PaintCounter window;
    // Stays -1 if no box opens, so the later check for at least one paint also proves that the
    // hook ran.
    int paintsBeforeTheBox = -1;
    boxes.whileShown = [&] { paintsBeforeTheBox = window.paints; };
    const QStringList lacking = LackingPageFaces();
    // The parent test searches for this line word for word, so its wording and line end must
    // change together with the check there.
    std::cout << "lacking faces: " << lacking.join(", ").toStdString() << "\n";
    WarnOfLackingFacesOncePainted(&window);
    // The window is not shown yet, so even with events processed no box may appear.
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.seen.empty());
    window.show();
    // Waits for the paint and, if faces are lacking, for the box as well. The limit of ten seconds
    // only matters when one of them never comes.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.paints > 0 && (lacking.isEmpty() || !boxes.seen.empty()); }, 10000));
    // Another paint and a short wait give a second box the chance to appear before the boxes are
    // counted.
    window.repaint();
    QTest::qWait(50);
    if (lacking.isEmpty()) {
        EXPECT_GT(window.paints, 0);
        EXPECT_TRUE(boxes.seen.empty());
        return;
    }
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_GE(paintsBeforeTheBox, 1);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
    for (const QString& face : lacking)
        EXPECT_TRUE(boxes.seen[0].text.contains(face)) << face.toStdString();
    EXPECT_TRUE(boxes.seen[0].text.contains("fonts-ipafont-gothic fonts-ipafont-mincho"));
}

struct FontFolders {
    std::string name;
    QStringList folders;
    const char* lacking;
    friend void PrintTo(const FontFolders& c, std::ostream* os) { *os << c.name; }
};

// A child process is needed because the font configuration is chosen through the environment when
// a program loads its fonts, too late for the one already running.
class InstalledFonts : public testing::TestWithParam<FontFolders> {};

// The check above, in a program that sees only the given font folders.
TEST_P(InstalledFonts, DecideTheWarning) {
    // Holds the configuration and the font cache and is deleted at the end of the test, so the
    // child must have finished by then.
    QTemporaryDir dir(QDir::tempPath() + "/fonts-XXXXXX");
    for (const QString& folder : GetParam().folders)
        ASSERT_TRUE(QDir(folder).exists()) << folder.toStdString();
    const QString config = FontConfigWith(dir.path(), GetParam().folders);
    ASSERT_FALSE(config.isEmpty());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FONTCONFIG_FILE", config);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter keeps the child from starting children of its own, and the explicit repeat count
    // overrides one inherited through the environment.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=Start.WarnsWhenNoInstalledFaceDrawsThePage", "--gtest_repeat=1"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    // The line end belongs to the search: with no lacking faces the text would otherwise match a
    // line that names some.
    EXPECT_TRUE(output.contains(QString("lacking faces: %1\n").arg(QString::fromUtf8(GetParam().lacking))))
        << output.toStdString();
    // The count matters too, as a filter that matches nothing would also pass, but with 0 tests.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

const QString Latin = "/usr/share/fonts/truetype/dejavu";
const QString Gothic = "/usr/share/fonts/opentype/ipafont-gothic";
const QString Mincho = "/usr/share/fonts/opentype/ipafont-mincho";

// Latin fonts alone lack both faces, just as no fonts do.
INSTANTIATE_TEST_SUITE_P(Folders, InstalledFonts,
                         testing::Values(FontFolders{"None", {}, "ＭＳ ゴシック, ＭＳ 明朝"},
                                         FontFolders{"LatinOnly", {Latin}, "ＭＳ ゴシック, ＭＳ 明朝"},
                                         // Either Japanese face stands in for the other.
                                         FontFolders{"GothicOnly", {Latin, Gothic}, ""},
                                         FontFolders{"MinchoOnly", {Latin, Mincho}, ""}),
                         [](const auto& info) { return info.param.name; });

} // namespace
