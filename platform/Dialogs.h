// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The default error box's text: a "." follows a message whose last character sorts after ".".
QString ErrorBoxText(const QString& message);

// Every box fits the available area of its screen, its buttons on it: a text too long for that is cut
// short in the middle of its quoted part, the rest of it kept.

// A modal error box with an error icon and one OK button.
void ShowErrorBox(QWidget* parent, const QString& caption, const QString& message);

// A modal information box with one OK button.
void ShowInformationBox(QWidget* parent, const QString& caption, const QString& text);

// The information sound, without waiting for it, then a modal warning box captioned "警告" with
// one OK button.
void ShowWarningBox(QWidget* parent, const QString& text);
