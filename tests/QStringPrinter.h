// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <ostream>

// Readable failures: GoogleTest shows a QString as its text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
