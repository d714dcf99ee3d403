// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>

typedef struct _http_s http_t;

// A connection to the printing system on which every request gives up after a few seconds, so that a
// scheduler that takes connections but never answers cannot hold the window. Raises PrinterError when
// there is no scheduler to connect to, and NotAnsweringError when it does not answer.
class CupsConnection {
public:
    CupsConnection();

    http_t* Http() const { return http.get(); }
    // Raises the error the last request on this connection met: NotAnsweringError after a timeout, the
    // unreachable scheduler's error when the connection broke, else PrinterError(otherwise).
    [[noreturn]] void Fail(const QString& otherwise) const;

private:
    struct Closer {
        void operator()(http_t* http) const;
    };
    std::unique_ptr<http_t, Closer> http;
};
