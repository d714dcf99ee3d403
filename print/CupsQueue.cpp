// SPDX-License-Identifier: MIT
#include "print/CupsQueue.h"

#include "print/CupsConnection.h"
#include "print/CupsLibrary.h"
#include "print/PrinterError.h"

#include <cmath>
#include <cstdlib>

namespace {

QString Option(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(Cups().cupsGetOption(name, dest.num_options, dest.options));
}

// Sizes and margins in CUPS are hundredths of a millimetre.
constexpr double HundredthsPerMm = 100;

QPageSize Paper(int width, int length) {
    return QPageSize(QSizeF(width / HundredthsPerMm, length / HundredthsPerMm), QPageSize::Millimeter,
                     QString(), QPageSize::FuzzyMatch);
}

QMarginsF Margins(const cups_size_t& size) {
    return QMarginsF(size.left, size.top, size.right, size.bottom) / HundredthsPerMm;
}

std::pair<int, int> Hundredths(const QPageSize& paper) {
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    return {int(std::lround(mm.width() * HundredthsPerMm)), int(std::lround(mm.height() * HundredthsPerMm))};
}

// A media name as a queue's default may give it: PWG, a driver file's or an older one.
pwg_media_t* MediaNamed(const char* name) {
    if (pwg_media_t* media = Cups().pwgMediaForPWG(name))
        return media;
    if (pwg_media_t* media = Cups().pwgMediaForPPD(name))
        return media;
    return Cups().pwgMediaForLegacy(name);
}

// Options the print dialog sets whatever the printer offers: sent only where the queue has them.
bool OfferedWhereSupported(const QByteArray& name) { return name == "sides" || name == "print-color-mode"; }

bool Exists(http_t* http, const QByteArray& queue) {
    char uri[HTTP_MAX_URI];
    Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost",
                            Cups().ippPort(), "/printers/%s", queue.constData());
    ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                        "printer-name");
    ipp_t* response = Cups().cupsDoRequest(http, request, "/");
    const bool found = response && Cups().ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    Cups().ippDelete(response);
    return found;
}

const QString NotHandedOver = QStringLiteral("印刷ジョブをプリンタに送れませんでした");

} // namespace

void CupsQueue::Freer::operator()(cups_dest_t* dest) const { Cups().cupsFreeDests(1, dest); }

void CupsQueue::Freer::operator()(cups_dinfo_t* info) const { Cups().cupsFreeDestInfo(info); }

CupsQueue::CupsQueue(CupsConnection& connection, const QString& name) : connection(connection) {
    http_t* http = connection.Http();
    const QByteArray queue = name.toUtf8();
    const QString missing = name.isEmpty()
                                ? QStringLiteral("デフォルト プリンタが存在しません")
                                : QStringLiteral("選択されたプリンタ「%1」が見つかりません").arg(name);
    // libcups goes looking for a queue it does not know on the network, without a time limit: ask first.
    if (!name.isEmpty() && !Exists(http, queue))
        connection.Fail(missing);
    dest.reset(Cups().cupsGetNamedDest(http, name.isEmpty() ? nullptr : queue.constData(), nullptr));
    if (!dest)
        connection.Fail(missing);
    info.reset(Cups().cupsCopyDestInfo(http, dest.get()));
    if (!info)
        connection.Fail(missing);
}

QString CupsQueue::Name() const { return QString::fromUtf8(dest->name); }

QString CupsQueue::Fault() const {
    if (Option(*dest, "printer-state").toInt() == IPP_PSTATE_STOPPED)
        return QStringLiteral("プリンタ「%1」は停止しています").arg(Name());
    if (Option(*dest, "printer-is-accepting-jobs") == QLatin1String("false"))
        return QStringLiteral("プリンタ「%1」は印刷ジョブを受け付けていません").arg(Name());
    return {};
}

std::optional<int> CupsQueue::DefaultResolution() const {
    ipp_attribute_t* attr =
        Cups().cupsFindDestDefault(connection.Http(), dest.get(), info.get(), "printer-resolution");
    if (!attr)
        return std::nullopt;
    int y;
    ipp_res_t units;
    const int x = Cups().ippGetResolution(attr, 0, &y, &units);
    if (x <= 0)
        return std::nullopt;
    return units == IPP_RES_PER_CM ? int(std::lround(x * 2.54)) : x;
}

PageSetup CupsQueue::DefaultPage() const {
    PageSetup page;
    page.dpi = DefaultResolution().value_or(PageSetup::DefaultDpi);
    const char* name = Cups().cupsGetOption("media", dest->num_options, dest->options);
    if (!name)
        if (ipp_attribute_t* attr =
                Cups().cupsFindDestDefault(connection.Http(), dest.get(), info.get(), "media"))
            name = Cups().ippGetString(attr, 0, nullptr);
    if (!name)
        return page;
    cups_size_t size;
    if (Cups().cupsGetDestMediaByName(connection.Http(), dest.get(), info.get(), name,
                                      CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
        page.paper = Paper(size.width, size.length);
        page.margins = ::Margins(size);
    } else if (const pwg_media_t* media = MediaNamed(name)) {
        // A queue without a driver knows its paper by name only, and no margins.
        page.paper = Paper(media->width, media->length);
    }
    return page;
}

PageSetup CupsQueue::Page(const std::optional<QPageSize>& paper) const {
    PageSetup page = DefaultPage();
    if (paper) {
        page.paper = *paper;
        page.margins = Margins(*paper);
    }
    return page;
}

QMarginsF CupsQueue::Margins(const QPageSize& paper) const {
    const auto [width, length] = Hundredths(paper);
    cups_size_t size;
    if (!Cups().cupsGetDestMediaBySize(connection.Http(), dest.get(), info.get(), width, length,
                                       CUPS_MEDIA_FLAGS_EXACT, &size))
        return {};
    return ::Margins(size);
}

QByteArray CupsQueue::MediaName(const QPageSize& paper) const {
    const auto [width, length] = Hundredths(paper);
    cups_size_t size;
    if (Cups().cupsGetDestMediaBySize(connection.Http(), dest.get(), info.get(), width, length,
                                      CUPS_MEDIA_FLAGS_EXACT, &size))
        return QByteArray(size.media);
    const pwg_media_t* media = Cups().pwgMediaForSize(width, length);
    return media ? QByteArray(media->pwg) : QByteArray();
}

bool CupsQueue::Offers(const QPageSize& paper) const {
    const auto [width, length] = Hundredths(paper);
    cups_size_t size;
    return Cups().cupsGetDestMediaBySize(connection.Http(), dest.get(), info.get(), width, length,
                                         CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
           std::abs(size.width - width) <= HundredthsPerMm &&
           std::abs(size.length - length) <= HundredthsPerMm;
}

void CupsQueue::Submit(const QString& title, const JobOptions& options, const QByteArray& pdf) const {
    http_t* http = connection.Http();
    cups_option_t* chosen = nullptr;
    int chosenCount = 0;
    for (const auto& [name, value] : options)
        if (!OfferedWhereSupported(name) ||
            Cups().cupsCheckDestSupported(http, dest.get(), info.get(), name, value))
            chosenCount = Cups().cupsAddOption(name, value, chosenCount, &chosen);

    const QByteArray name = title.toUtf8();
    int job = 0;
    const bool created = Cups().cupsCreateDestJob(http, dest.get(), info.get(), &job, name, chosenCount,
                                                  chosen) == IPP_STATUS_OK;
    Cups().cupsFreeOptions(chosenCount, chosen);
    if (!created)
        connection.Fail(NotHandedOver);
    const bool sent =
        Cups().cupsStartDestDocument(http, dest.get(), info.get(), job, name, CUPS_FORMAT_PDF, 0, nullptr,
                                     1) == HTTP_STATUS_CONTINUE &&
        Cups().cupsWriteRequestData(http, pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE &&
        Cups().cupsFinishDestDocument(http, dest.get(), info.get()) == IPP_STATUS_OK;
    if (!sent) {
        // A job without its document would wait in the queue for ever.
        Cups().cupsCancelDestJob(http, dest.get(), job);
        connection.Fail(NotHandedOver);
    }
}
