// SPDX-License-Identifier: MIT
#include "platform/CupsQueue.h"

#include <cups/cups.h>

#include <cmath>
#include <memory>

namespace {

// Asks CUPS for a queue's default resolution and for the reasons a queue cannot be used. Each
// query looks its destination up afresh and holds it in a Destination, which frees it on every way
// out. A null destination may mean a missing queue or an unreachable scheduler: QueueFault and
// NoDefaultQueueReason tell the two apart with SchedulerUnreachable, while QueueResolution returns
// nullopt for both.
struct DestinationDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

Destination Find(const QString& queue) {
    return Destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr));
}

QString Option(const cups_dest_t& dest, const char* name) {
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// With the scheduler gone, libcups only says that nothing was found.
bool SchedulerUnreachable() {
    // The connection serves only to see whether the server answers; the attempt is limited to 5000
    // milliseconds.
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return true;
    httpClose(http);
    return false;
}

const QString Unreachable =
    QStringLiteral("印刷システム (CUPS) に接続できません。印刷サービスが動いているか確かめてください");

} // namespace

std::optional<int> QueueResolution(const QString& queue) {
    const Destination dest = Find(queue);
    if (!dest)
        return std::nullopt;
    std::optional<int> dpi;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get())) {
        if (ipp_attribute_t* attr =
                cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info, "printer-resolution")) {
            int y;
            ipp_res_t units;
            const int x = ippGetResolution(attr, 0, &y, &units);
            // Dots per centimetre become dots per inch: 118 gives 299.72, rounded to 300. A value
            // of zero or less leaves dpi empty.
            if (x > 0)
                dpi = units == IPP_RES_PER_CM ? int(std::lround(x * 2.54)) : x;
        }
        // attr belongs to info, so the resolution has to be read before this.
        cupsFreeDestInfo(info);
    }
    return dpi;
}

QString QueueFault(const QString& queue) {
    const Destination dest = Find(queue);
    if (!dest)
        return SchedulerUnreachable() ? Unreachable
                                      : QStringLiteral("選択されたプリンタ「%1」が見つかりません").arg(queue);
    // An option the destination lacks reads as an empty text, which converts to 0 and so does not
    // count as stopped.
    if (Option(*dest, "printer-state").toInt() == IPP_PSTATE_STOPPED)
        return QStringLiteral("プリンタ「%1」は停止しています").arg(queue);
    if (Option(*dest, "printer-is-accepting-jobs") == QLatin1String("false"))
        return QStringLiteral("プリンタ「%1」は印刷ジョブを受け付けていません").arg(queue);
    return {};
}

QString NoDefaultQueueReason() {
    const Destination dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    return !dest && SchedulerUnreachable() ? Unreachable
                                           : QStringLiteral("デフォルト プリンタが存在しません");
}

// The successful statuses lie at or below this one, so a job accepted with some attributes ignored
// is no failure. Another CUPS request replaces the status: ask right after the one in question.
bool LastRequestFailed() { return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE; }
