// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// The names a print command tries, in turn, beside the chosen PDF file once that holds an earlier
// command's pages: attempt 1 is "sheet-12.pdf" for print number 12, attempt n > 1 "sheet-12-n.pdf".
QString NumberedPdfFileName(const QString& chosen, int32_t printNo, int attempt);
