// SPDX-License-Identifier: MIT
#pragma once

#include "problem/ProblemSet.h"
#include "tests/FormFixture.h"
#include "tests/PdfInfo.h"
#include "tests/PrivateCups.h"
#include "tests/SetupDialogChoice.h"

#include <QString>

// The print tests' one scheduler, started before anything asks CUPS; null where none can run, and the
// tests skip.
extern PrivateCups* cups;

QString WithoutBlanks(QString text);

// Every text of a page in drawing order, as the renderer draws it for set with showAnswer and printNo.
QString PageTexts(ProblemSet set, int32_t showAnswer, int32_t printNo);

// Every side of the ink of a page (from 1) at least 12 pt from the edge: the tests' driver's margins, and
// the 1/6 inch of a printer that reports none. And the sheet filling that area: laid out for a smaller
// paper, it would leave the bottom empty.
void ExpectInkInside(const QString& pdf, int page = 1);

// The window on screen, over an empty scheduler.
class Printing : public FormFixture {
protected:
    void SetUp() override {
        if (!cups)
            GTEST_SKIP() << PrivateCups::Unavailable();
        form.show();
        cups->Reset();
    }
    void ExpectOnePortraitPage(const QString& pdf);
    // Confirms choice in 印刷設定.
    void Choose(const DialogChoice& choice);
    ModalBoxes boxes;
};
