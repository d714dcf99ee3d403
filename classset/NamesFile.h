// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QStringList>

// The longest name, in characters. A name of 25 full-width characters shrinks in the bracket to about the
// height of the sheet's print number, the smallest text on the sheet; a longer one would print smaller.
constexpr int MaxNameCharacters = 25;

// The pupils' names in file (named as the system names it), one a line, in the file's order: UTF-8, a
// byte-order mark, blank lines and the blanks around each name ignored. Refuses, with a UserError that names
// the file and, where one is at fault, the line: a file that cannot be read or is no regular file, a line
// that is no UTF-8, holds a control character or a name of more than MaxNameCharacters characters or one that
// no installed face can draw, more than MaxSheets names, or none. Needs a QGuiApplication.
QStringList ReadNamesFile(const QByteArray& file);
