// SPDX-License-Identifier: MIT
#include "print/CupsConnection.h"

#include "print/CupsLibrary.h"
#include "print/PrinterError.h"

#include <cerrno>

namespace {

// Long enough for a busy scheduler, short enough that the user is not left waiting.
constexpr int ConnectMilliseconds = 3000;
constexpr double RequestSeconds = 2;

int GiveUp(http_t*, void*) { return 0; }

const QString Unreachable =
    QStringLiteral("印刷システム (CUPS) に接続できません。印刷サービスが動いているか確かめてください");
const QString NotAnswering =
    QStringLiteral("印刷システム (CUPS) "
                   "が応答しません。しばらく待ってからもう一度ためすか、印刷サービスを再起動してください");

} // namespace

void CupsConnection::Closer::operator()(http_t* http) const { Cups().httpClose(http); }

CupsConnection::CupsConnection()
    : http(Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC,
                               Cups().cupsEncryption(), 1, ConnectMilliseconds, nullptr)) {
    if (!http)
        throw PrinterError(Unreachable);
    Cups().httpSetTimeout(Http(), RequestSeconds, GiveUp, nullptr);
    // One short question first: a scheduler that does not answer it is given up on once, not once for
    // each request that would follow.
    Cups().ippDelete(Cups().cupsDoRequest(Http(), Cups().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    if (Cups().httpError(Http()) != 0)
        Fail(QString());
}

void CupsConnection::Fail(const QString& otherwise) const {
    const int error = Cups().httpError(Http());
    if (error == ETIMEDOUT)
        throw NotAnsweringError(NotAnswering);
    if (error != 0)
        throw PrinterError(Unreachable);
    throw PrinterError(otherwise);
}
