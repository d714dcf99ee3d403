// SPDX-License-Identifier: MIT
#pragma once

#include "platform/UserError.h"

#include <QString>

#include <cstdint>

// A text that is not an integer.
class ConversionError : public UserError {
public:
    explicit ConversionError(const QString& text);
};

// Leading spaces, then an optional sign and decimal digits within the signed 32-bit range, or hex
// digits behind "$", "x" or "0x" (x in either case, no sign, at most 8 significant digits, the top
// bit taken as the sign). Anything else, trailing characters included, throws ConversionError.
int32_t StrToInt(const QString& text);

QString IntToStr(int32_t value);
