// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QApplication;

// The application's title: names the program to the desktop and captions its error boxes.
inline const QString ApplicationTitle = QStringLiteral("分数わり算");

// The title of every print job and PDF document.
inline const QString JobTitle = QStringLiteral("ハルカゼ");

// Title, desktop entry and icon, Japanese texts of Qt's own dialogs, and the page's face names.
void InitializeApplication(QApplication& app);
