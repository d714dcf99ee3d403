// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

#include <xcb/xcb.h>

// An X server of its own (Xvfb, 1280 x 1024) on a display number it finds free, watched for the windows
// that come and go on its screen. It ends with this object, or with the process that started it.
class PrivateX {
public:
    PrivateX();
    ~PrivateX();
    PrivateX(const PrivateX&) = delete;
    PrivateX& operator=(const PrivateX&) = delete;

    // ":N"; empty when the server did not come up.
    const QString& Display() const { return display; }

    // The next window mapped on the screen within timeoutMs; XCB_WINDOW_NONE if none was.
    xcb_window_t WaitForMap(int timeoutMs);
    // Whether window was destroyed within timeoutMs.
    bool WaitForDestroy(xcb_window_t window, int timeoutMs);

private:
    // The next event before deadline; null if none came. The caller frees it.
    xcb_generic_event_t* NextEvent(QDeadlineTimer deadline);

    QProcess server;
    QString display;
    xcb_connection_t* x = nullptr;
};

// Ties a child process's life to this one's: it is asked to end (SIGTERM, on which Xvfb clears its lock
// file) when this process ends, however that ends.
void EndWithThisProcess(QProcess& child);
