// SPDX-License-Identifier: MIT
#include "print/CupsQueue.h"

#include "print/CupsConnection.h"
#include "print/CupsLibrary.h"
#include "print/PrinterError.h"

#include <cmath>
#include <cstdlib>

namespace {

const char* Option(const cups_dest_t& dest, const char* name) {
    return Cups().cupsGetOption(name, dest.num_options, dest.options);
}

// Sizes and margins in CUPS are hundredths of a millimetre.
constexpr double HundredthsPerMm = 100;
// Drivers give sizes in whole points, Qt and PWG in millimetres: the same paper may differ by this much.
constexpr int SamePaperHundredths = 100;

QMarginsF Margins(const cups_size_t& size) {
    return QMarginsF(size.left, size.top, size.right, size.bottom) / HundredthsPerMm;
}

// A paper in hundredths of a millimetre, and its name where the queue or the user named it.
struct Paper {
    int width = 0, length = 0;
    QByteArray name;
};

Paper PaperOf(const QPageSize& size) {
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return {
        int(std::lround(mm.width() * HundredthsPerMm)), int(std::lround(mm.height() * HundredthsPerMm)), {}};
}

// A media name as lpoptions or a queue's default gives it: PWG, a driver file's ("B5" is JIS B5, as CUPS
// reads driver files) or an older one. None for an empty or unknown name.
std::optional<Paper> PaperNamed(const char* name) {
    if (!name || !*name)
        return std::nullopt;
    const pwg_media_t* media = Cups().pwgMediaForPWG(name);
    if (!media)
        media = Cups().pwgMediaForPPD(name);
    if (!media)
        media = Cups().pwgMediaForLegacy(name);
    if (!media)
        return std::nullopt;
    return Paper{media->width, media->length, media->pwg};
}

// The size a media-col value holds.
std::optional<Paper> PaperOf(ipp_attribute_t* mediaCol) {
    ipp_t* col = mediaCol ? Cups().ippGetCollection(mediaCol, 0) : nullptr;
    ipp_attribute_t* size =
        col ? Cups().ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t* dimensions = size ? Cups().ippGetCollection(size, 0) : nullptr;
    ipp_attribute_t* x =
        dimensions ? Cups().ippFindAttribute(dimensions, "x-dimension", IPP_TAG_INTEGER) : nullptr;
    ipp_attribute_t* y =
        dimensions ? Cups().ippFindAttribute(dimensions, "y-dimension", IPP_TAG_INTEGER) : nullptr;
    if (!x || !y)
        return std::nullopt;
    return Paper{Cups().ippGetInteger(x, 0), Cups().ippGetInteger(y, 0), {}};
}

// The papers a queue tells of, asked over a connection.
class QueuePapers {
public:
    QueuePapers(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) : http(http), dest(dest), info(info) {}

    // The paper of a job that names none, as lp finds it: the user's lpoptions, then the queue's default by
    // name, then by size (a driver's default paper without a name of its own leaves media-default empty).
    std::optional<Paper> Default() const {
        if (std::optional<Paper> paper = PaperNamed(Option(*dest, "media")))
            return paper;
        if (ipp_attribute_t* media = Cups().cupsFindDestDefault(http, dest, info, "media"))
            if (std::optional<Paper> paper = PaperNamed(Cups().ippGetString(media, 0, nullptr)))
                return paper;
        return PaperOf(Cups().cupsFindDestDefault(http, dest, info, "media-col"));
    }

    // The page of paper: the driver's own paper of that size, within a millimetre, with its name and
    // margins; else the paper by its own name, with the margins of a printer that reports none.
    PageSetup Page(Paper paper) const {
        QMarginsF margins;
        if (const std::optional<cups_size_t> driver = DriverPaper(paper)) {
            // Named by its size: the database's own key may carry the tray or "_borderless".
            paper = {driver->width, driver->length, {}};
            margins = Margins(*driver);
        }
        if (paper.name.isEmpty())
            if (const pwg_media_t* media = Cups().pwgMediaForSize(paper.width, paper.length))
                paper.name = media->pwg;
        PageSetup page;
        page.paper = QPageSize(QSizeF(paper.width, paper.length) / HundredthsPerMm, QPageSize::Millimeter,
                               QString(), QPageSize::FuzzyMatch);
        page.margins = PageSetup::MarginsOrUnreported(margins);
        page.media = paper.name;
        return page;
    }

    // Whether the queue lists paper of that size, within a millimetre; a queue that lists none (a raw one)
    // takes any.
    bool Offers(const Paper& paper) const {
        return Cups().cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT) == 0 ||
               DriverPaper(paper).has_value();
    }

private:
    std::optional<cups_size_t> DriverPaper(const Paper& paper) const {
        std::optional<cups_size_t> nearest;
        int nearestDistance = SamePaperHundredths + 1;
        const int count = Cups().cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
        for (int i = 0; i < count; ++i) {
            cups_size_t size;
            if (!Cups().cupsGetDestMediaByIndex(http, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
                continue;
            const int distance =
                std::max(std::abs(size.width - paper.width), std::abs(size.length - paper.length));
            if (distance < nearestDistance) {
                nearest = size;
                nearestDistance = distance;
            }
        }
        return nearest;
    }

    http_t* http;
    cups_dest_t* dest;
    cups_dinfo_t* info;
};

// Options the print dialog sets whatever the printer offers: sent only where the queue has them. One side
// is sent always: every printer prints it, and a queue that lists no sides may still default to two.
bool OfferedWhereSupported(const QByteArray& name, const QByteArray& value) {
    return (name == "sides" && value != "one-sided") || name == "print-color-mode";
}

// Whether the last request on http got the scheduler's answer. libcups keeps the last status it had when a
// request times out, which can be a success; the connection's own status says.
bool Answered(http_t* http) {
    return Cups().httpGetStatus(http) == HTTP_STATUS_OK && Cups().httpError(http) == 0;
}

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

// How many documents the scheduler holds for job; 0 when it does not say.
int Documents(http_t* http, int job) {
    char uri[HTTP_MAX_URI];
    Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost",
                            Cups().ippPort(), "/jobs/%d", job);
    ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                        "number-of-documents");
    ipp_t* response = Cups().cupsDoRequest(http, request, "/");
    ipp_attribute_t* count =
        response ? Cups().ippFindAttribute(response, "number-of-documents", IPP_TAG_INTEGER) : nullptr;
    const int documents = count ? Cups().ippGetInteger(count, 0) : 0;
    Cups().ippDelete(response);
    return documents;
}

const QString NotHandedOver = QStringLiteral("印刷ジョブをプリンタに送れませんでした");
const QString NotReceived = QStringLiteral("印刷システム (CUPS) がプリントを最後まで受け取りませんでした");
const QString Cancelled = QStringLiteral("送りかけの印刷ジョブは取り消しました");
const QString NotCancelled =
    QStringLiteral("送りかけの印刷ジョブ %1-%2 を取り消せませんでした。"
                   "印刷サービスが応答するようになったら、そのジョブを取り消してください");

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
    if (QLatin1String(Option(*dest, "printer-is-accepting-jobs")) == QLatin1String("false"))
        return QStringLiteral("プリンタ「%1」は印刷ジョブを受け付けていません").arg(Name());
    return {};
}

bool CupsQueue::Stopped() const {
    const char* state = Option(*dest, "printer-state");
    return state && std::atoi(state) == IPP_PSTATE_STOPPED;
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

PageSetup CupsQueue::Page(const std::optional<QPageSize>& paper) const {
    const QueuePapers papers(connection.Http(), dest.get(), info.get());
    std::optional<Paper> size = paper ? PaperOf(*paper) : papers.Default();
    PageSetup page = papers.Page(size.value_or(PaperOf(PageSetup().paper)));
    page.dpi = DefaultResolution().value_or(PageSetup::DefaultDpi);
    return page;
}

JobOptions CupsQueue::DefaultJobOptions() const {
    JobOptions options;
    for (const char* name : {"copies", "sides"})
        if (const char* value = Option(*dest, name); value && *value)
            options.emplace_back(name, value);
    return options;
}

bool CupsQueue::Offers(const QPageSize& paper) const {
    return QueuePapers(connection.Http(), dest.get(), info.get()).Offers(PaperOf(paper));
}

void CupsQueue::Submit(const QString& title, const JobOptions& options, const QByteArray& pdf) const {
    http_t* http = connection.Http();
    cups_option_t* chosen = nullptr;
    int chosenCount = 0;
    for (const auto& [name, value] : options)
        if (!OfferedWhereSupported(name, value) ||
            Cups().cupsCheckDestSupported(http, dest.get(), info.get(), name, value))
            chosenCount = Cups().cupsAddOption(name, value, chosenCount, &chosen);

    const QByteArray name = title.toUtf8();
    int job = 0;
    const bool created = Cups().cupsCreateDestJob(http, dest.get(), info.get(), &job, name, chosenCount,
                                                  chosen) == IPP_STATUS_OK &&
                         Answered(http) && job > 0;
    Cups().cupsFreeOptions(chosenCount, chosen);
    if (!created)
        connection.Fail(NotHandedOver);
    if (!Deliver(job, name, pdf))
        Withdraw(job);
}

bool CupsQueue::Deliver(int job, const QByteArray& title, const QByteArray& pdf) const {
    http_t* http = connection.Http();
    return Cups().cupsStartDestDocument(http, dest.get(), info.get(), job, title, CUPS_FORMAT_PDF, 0, nullptr,
                                        1) == HTTP_STATUS_CONTINUE &&
           Cups().cupsWriteRequestData(http, pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE &&
           Cups().cupsFinishDestDocument(http, dest.get(), info.get()) <= IPP_STATUS_OK_CONFLICTING &&
           Answered(http);
}

void CupsQueue::Withdraw(int job) const {
    // A scheduler that refused the document said so; one that did not answer may hold it all the same.
    const bool refused = Cups().httpGetStatus(connection.Http()) == HTTP_STATUS_OK;
    bool cancelled = false;
    try {
        // The connection may be stuck in the middle of the document: ask on a new one.
        CupsConnection fresh;
        if (!refused && Documents(fresh.Http(), job) > 0)
            return;
        // A job without its document would wait in the queue until the scheduler gives up on it.
        cancelled = Cups().cupsCancelDestJob(fresh.Http(), dest.get(), job) <= IPP_STATUS_OK_CONFLICTING &&
                    Answered(fresh.Http());
    } catch (const PrinterError&) {
    }
    const QString why = refused ? NotHandedOver : NotReceived;
    if (!cancelled)
        throw PrinterError(why + QStringLiteral("。") + NotCancelled.arg(Name()).arg(job));
    throw PrinterError(refused ? why : why + QStringLiteral("。") + Cancelled);
}
