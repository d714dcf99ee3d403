// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// The file a print command writes into when a PDF file was chosen: the chosen file itself for the first
// command after the choice. Every later command writes beside it under a name that carries its print
// number, "sheet-12.pdf", then "sheet-12-2.pdf" and so on, never over a file that exists.
QString PdfFileName(const QString& chosen, bool chosenWritten, int32_t printNo);
