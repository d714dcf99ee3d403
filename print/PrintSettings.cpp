// SPDX-License-Identifier: MIT
#include "print/PrintSettings.h"

#include <QFile>

#include <cups/ipp.h>

namespace {

// Turns print settings into the name and value pairs of a job, and reads a queue's job defaults
// and driver options back out of such pairs. Two helpers translate between Qt's duplex modes and
// the sides keywords; DuplexAuto goes out as long edge and so would come back as DuplexLongSide.
// No state is shared, and callers' settings are never changed in place.
QByteArray Sides(QPrinter::DuplexMode duplex) {
    switch (duplex) {
    case QPrinter::DuplexNone:
        return "one-sided";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide:
        break;
    }
    // A portrait sheet turns over its long edge.
    return "two-sided-long-edge";
}

// An unknown keyword counts as one-sided.
QPrinter::DuplexMode Duplex(const QByteArray& sides) {
    if (sides == "two-sided-long-edge")
        return QPrinter::DuplexLongSide;
    if (sides == "two-sided-short-edge")
        return QPrinter::DuplexShortSide;
    return QPrinter::DuplexNone;
}

} // namespace

JobOptions JobOptionsOf(const PrintSettings& settings, const QByteArray& media) {
    JobOptions options{{"orientation-requested", QByteArray::number(IPP_ORIENT_PORTRAIT)}};
    if (settings.confirmed) {
        options.emplace_back("copies", QByteArray::number(settings.copies));
        options.emplace_back("multiple-document-handling", settings.collate
                                                               ? "separate-documents-collated-copies"
                                                               : "separate-documents-uncollated-copies");
        // Sides asked for outrank the confirmed duplex mode.
        options.emplace_back("sides", Sides(settings.sides.value_or(settings.duplex)));
        options.emplace_back("print-color-mode",
                             settings.colorMode == QPrinter::GrayScale ? "monochrome" : "color");
    } else if (settings.sides) {
        options.emplace_back("sides", Sides(*settings.sides));
    }
    if (!media.isEmpty())
        options.emplace_back("media", media);
    // Stepping by pairs drops a last name that has no value: five entries give two options.
    for (qsizetype i = 0; i + 1 < settings.queueOptions.size(); i += 2)
        options.emplace_back(settings.queueOptions[i].toUtf8(), settings.queueOptions[i + 1].toUtf8());
    return options;
}

// Of duplicate names the last wins. Copies that are no number parse as 0 and are raised to 1.
PrintSettings WithJobDefaults(PrintSettings settings, const JobOptions& defaults) {
    for (const auto& [name, value] : defaults)
        if (name == "copies")
            settings.copies = std::max(1, value.toInt());
        else if (name == "sides")
            settings.duplex = Duplex(value);
    return settings;
}

std::optional<int> ChosenResolution(const PrintSettings& settings) {
    for (qsizetype i = 0; i + 1 < settings.queueOptions.size(); i += 2)
        if (settings.queueOptions[i] == QLatin1String("Resolution")) {
            // "600dpi", or "600x1200dpi" across and down.
            bool number = false;
            // "600x1200dpi" is cut at the x to "600"; "600dpi" has none and only loses its unit. A
            // value that still is no number is passed over and the search goes on.
            const int dpi =
                settings.queueOptions[i + 1].section(QLatin1Char('x'), 0, 0).remove("dpi").toInt(&number);
            if (number)
                return dpi;
        }
    return std::nullopt;
}

QByteArray EncodedFile(const PrintSettings& settings) {
    return settings.encodedFile.isEmpty() ? QFile::encodeName(settings.file) : settings.encodedFile;
}
