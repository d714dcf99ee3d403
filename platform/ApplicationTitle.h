// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The application's title: names the program to the desktop and captions its error boxes.
inline const QString ApplicationTitle = QStringLiteral("分数わり算");
