// SPDX-License-Identifier: MIT
#include "tests/PrintingFixture.h"

#include "render/Sheet.h"
#include "tests/PdfInk.h"
#include "tests/RecordingCanvas.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

// Starts one scheduler for the whole test run and gives the print tests their shared checks. A
// printed page is compared by its text: the same sheet is drawn on a recording canvas, and blanks
// are removed from both sides before comparing. Other helpers check ink, page shape and the setup
// dialog.
PrivateCups* cups = nullptr;

namespace {

class CupsEnvironment : public testing::Environment {
public:
    // Where none can run, the tests skip: a skip here would count them as passed.
    void SetUp() override {
        if (!PrivateCups::Unavailable().empty())
            return;
        scheduler = std::make_unique<PrivateCups>();
        cups = scheduler.get();
    }
    void TearDown() override { scheduler.reset(); }

private:
    std::unique_ptr<PrivateCups> scheduler;
};

// Registered during static initialisation, so it is in place before the tests run; the test
// framework owns and deletes it.
[[maybe_unused]] const auto* const environment = testing::AddGlobalTestEnvironment(new CupsEnvironment);

} // namespace

QString WithoutBlanks(QString text) {
    text.remove(QRegularExpression("\\s", QRegularExpression::UseUnicodePropertiesOption));
    return text;
}

QString PageTexts(ProblemSet set, int32_t showAnswer, int32_t printNo) {
    set.ShowAnswer = showAnswer;
    set.PrintNo = printNo;
    RecordingCanvas canvas;
    DrawSheet(canvas, 640, 882, set, "つぎの計算をしましょう。");
    QString texts;
    // The text starts after the first blank that follows the eight characters of "TextOut ".
    for (const std::string& entry : canvas.log)
        if (entry.rfind("TextOut ", 0) == 0)
            texts += QString::fromStdString(entry.substr(entry.find(' ', 8) + 1));
    return WithoutBlanks(texts);
}

void ExpectInkInside(const QString& pdf, int page) {
    constexpr double Margin = 12;
    const QMarginsF ink = InkMargins(pdf, page);
    EXPECT_GE(std::min({ink.left(), ink.top(), ink.right(), ink.bottom()}), Margin - InkPixel)
        << pdf.toStdString() << " page " << page << ": " << ink.left() << " " << ink.top() << " "
        << ink.right() << " " << ink.bottom();
    // The lowest ink must be less than 3 x 12 = 36 pt from the bottom edge.
    EXPECT_LT(ink.bottom(), 3 * Margin) << pdf.toStdString() << " page " << page;
}

void Printing::ExpectOnePortraitPage(const QString& pdf) {
    const PdfInfo info = Info(pdf);
    EXPECT_EQ(info.pages, 1) << pdf.toStdString();
    EXPECT_GT(info.width, 500);
    EXPECT_LT(info.width, info.height) << "portrait";
}

void Printing::Choose(const DialogChoice& choice) {
    boxes.onDialog = [choice](QDialog* dialog) { ChooseInSetup(dialog, choice); };
    Click("btnMaintenance");
    // A dialog opened later without a new choice is cancelled.
    boxes.onDialog = [](QDialog* dialog) { dialog->reject(); };
}
