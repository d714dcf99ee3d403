// SPDX-License-Identifier: MIT
#pragma once

#include "problem/Random.h"
#include "ui/RadioGroup.h"

#include <QLineEdit>
#include <QWidget>

// Fills the window's settings at random: small ranges that often fall short, the odd empty or
// impossible bound, and now and then a text that is no integer. Returns the text the conversion error
// must then name (the first bad field in reading order), or nothing when every field is an integer.
inline std::optional<QString> RandomSettings(QWidget& form, RandomSource& pick) {
    static const char* const fields[] = {"PrnNum",     "edtIntf1",   "edtIntf2",   "edtIntb1",  "edtIntb2",
                                         "edtBunbof1", "edtBunbof2", "edtBunbob1", "edtBunbob2"};
    static const char* const values[] = {"0", "1", "2", "3", "5", "9", "12", "40", "99", "$A", "-1", " 4"};
    std::optional<QString> firstBad;
    for (const char* name : fields) {
        auto* field = form.findChild<QLineEdit*>(name);
        const bool bad = pick.Random(60) == 0;
        field->setText(bad ? QStringLiteral("q")
                           : QString::fromLatin1(values[pick.Random(std::size(values))]));
    }
    // Read after all are set: the dividend's denominators were mirrored into the divisor's meanwhile.
    for (const char* name : fields) {
        const QString text = form.findChild<QLineEdit*>(name)->text();
        if (!firstBad && text == QLatin1String("q"))
            firstBad = text;
    }
    for (const char* name : {"rgYakubun", "rgQNum", "rgKabun", "rgYakuCheck"}) {
        auto* group = form.findChild<RadioGroup*>(name);
        int items = 0;
        while (group->Item(items))
            ++items;
        group->SetItemIndex(pick.Random(items));
    }
    return firstBad;
}
