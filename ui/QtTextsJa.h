// SPDX-License-Identifier: MIT
#pragma once

#include <QTranslator>

// The Japanese texts of Qt's print dialogs that the catalogue shipped with Qt 6.4 lacks. Installed after
// Qt's catalogue, it is asked first and answers only for these, so Qt's answers the rest.
class QtTextsJa : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
