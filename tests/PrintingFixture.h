// SPDX-License-Identifier: MIT
#pragma once

#include "problem/ProblemSet.h"
#include "tests/FormFixture.h"
#include "tests/PdfInfo.h"
#include "tests/PrivateCups.h"

#include <QString>

// The print tests' one scheduler, started before anything asks CUPS; null where none can run, and the
// tests skip.
extern PrivateCups* cups;

QString WithoutBlanks(QString text);

// Every text of a page in drawing order, as the renderer draws it for set with showAnswer and printNo.
QString PageTexts(ProblemSet set, int32_t showAnswer, int32_t printNo);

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
    ModalBoxes boxes;
};
