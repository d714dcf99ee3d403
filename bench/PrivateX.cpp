// SPDX-License-Identifier: MIT
#include "bench/PrivateX.h"

#include <csignal>
#include <cstdlib>

#include <poll.h>
#include <sys/prctl.h>

// Starts a private X server and turns the events of its root window into waits for a window to
// appear or go. The constructor sets display last, so it stays empty if any step before fails.
// Both waits take events from one queue through NextEvent and drop those that do not match, so
// they must be called in the order the events come: the map first, then the destroy.
void EndWithThisProcess(QProcess& child) {
    // Runs in the child between fork and exec, so it has to be set before start().
    child.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

PrivateX::PrivateX() {
    // With -displayfd the server takes the first free number and writes it once it takes connections.
    EndWithThisProcess(server);
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    QByteArray number;
    // The number may come in pieces; the newline marks it whole. Ten seconds of silence or the
    // server's exit ends the loop.
    while (!number.endsWith('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    if (number.trimmed().isEmpty())
        return;
    x = xcb_connect((":" + number.trimmed()).constData(), nullptr);
    // xcb_connect does not return null on failure, so the error state is asked; the destructor
    // frees the failed connection too.
    if (xcb_connection_has_error(x))
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // On the root window this mask reports the mapping and destruction of its direct children, the
    // top-level windows.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);
    display = ":" + QString::fromLatin1(number.trimmed());
}

PrivateX::~PrivateX() {
    if (x)
        xcb_disconnect(x);
    server.terminate();
    server.waitForFinished();
}

xcb_generic_event_t* PrivateX::NextEvent(QDeadlineTimer deadline) {
    // Sleeps in poll, not in a busy loop: the programs measured need the processor.
    while (xcb_connection_has_error(x) == 0) {
        // Asked before poll: an event xcb has already read into its queue would not wake poll.
        if (xcb_generic_event_t* event = xcb_poll_for_event(x))
            return event;
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return nullptr;
        pollfd ready{xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&ready, 1, int(left));
    }
    return nullptr;
}

xcb_window_t PrivateX::WaitForMap(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (xcb_generic_event_t* event = NextEvent(deadline)) {
        // The top bit marks events sent by another client; it is masked off so that the type
        // compares.
        const bool mapped = (event->response_type & ~0x80) == XCB_MAP_NOTIFY;
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        free(event);
        if (mapped)
            return window;
    }
    return XCB_WINDOW_NONE;
}

bool PrivateX::WaitForDestroy(xcb_window_t window, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (xcb_generic_event_t* event = NextEvent(deadline)) {
        const bool destroyed = (event->response_type & ~0x80) == XCB_DESTROY_NOTIFY &&
                               reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window;
        free(event);
        if (destroyed)
            return true;
    }
    return false;
}
