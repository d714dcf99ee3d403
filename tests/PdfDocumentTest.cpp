// SPDX-License-Identifier: MIT
#include "tests/PdfText.h"
#include "tests/PrinterSizePage.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A4 at 600 dpi as a printer without margins would get it; the text of the PDF.
QString PrinterPageText(ProblemSet& set) {
    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(A4At600DpiPdf(set)) < 0)
        return {};
    file.close();
    return PdfText(path);
}

TEST(PrinterPage, IsVectorTextWithAnswersOnlyOnTheAnswerSheet) {
    // k 1/3 ÷ 2/5 = (15k + 5)/6: from k = 7 on, the answers' whole parts (18, 20, ... 40) are no operand.
    ProblemSet set;
    for (int k = 1; k <= 16; ++k) {
        set.Operand1[k] = {k, 1, 3};
        set.Operand2[k] = {0, 2, 5};
    }
    set.ProblemCount = 16;
    set.PrintNo = 4;
    for (int showAnswer : {0, 1}) {
        set.ShowAnswer = showAnswer;
        const QString text = PrinterPageText(set);
        EXPECT_TRUE(text.contains("分数のわり算")) << text.toStdString();
        EXPECT_TRUE(text.contains("問題No.4"));
        EXPECT_TRUE(text.contains("つぎの計算をしましょう。"));
        EXPECT_EQ(text.count("÷"), 16);
        EXPECT_EQ(text.count("＝"), 16);
        for (int k = 7; k <= 16; ++k) {
            const int whole = (15 * k + 5) / 6;
            EXPECT_EQ(text.contains(QRegularExpression(QString("\\b%1\\b").arg(whole))), showAnswer == 1)
                << "answer " << whole << " on the sheet with ShowAnswer " << showAnswer;
        }
    }
}

} // namespace
