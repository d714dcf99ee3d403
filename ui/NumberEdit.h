// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

// A field for a number. Its keys reach it past the input method: a Japanese one would type full-width
// digits, which are no integer. Paste and the program's own texts are taken as they come.
class NumberEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImEnabled)
            return false;
        return QLineEdit::inputMethodQuery(query);
    }
};
