// SPDX-License-Identifier: MIT
// wait-for-window TITLE SECONDS COMMAND [ARGUMENTS...]
// Starts COMMAND on the X server of $DISPLAY and waits until it maps a window titled TITLE
// (_NET_WM_NAME, UTF-8). Exits 0 when it did, having written the window's WM_CLASS to standard output
// as its instance and class names, each on a line; 1 when it did not in time. The command is ended then.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

std::string Property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 1024), nullptr);
    std::string value;
    if (reply)
        value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
    free(reply);
    return value;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: wait-for-window TITLE SECONDS COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        fprintf(stderr, "wait-for-window: no X server\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t name = Atom(x, "_NET_WM_NAME"), utf8 = Atom(x, "UTF8_STRING");
    xcb_flush(x);

    pid_t child;
    if (posix_spawnp(&child, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        perror("wait-for-window");
        return 2;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(atoi(argv[2]));
    xcb_window_t shown = XCB_WINDOW_NONE;
    while (!shown && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            fprintf(stderr, "wait-for-window: %s ended before its window came up\n", argv[3]);
            return 1;
        }
        xcb_generic_event_t* event = xcb_poll_for_event(x);
        if (!event) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            (event->response_type & ~0x80) == XCB_MAP_NOTIFY &&
            Property(x, map->window, name, utf8) == argv[1])
            shown = map->window;
        free(event);
    }
    if (shown) {
        // Instance and class, each ended by a NUL.
        std::string wmClass = Property(x, shown, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        std::replace(wmClass.begin(), wmClass.end(), '\0', '\n');
        fputs(wmClass.c_str(), stdout);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(x);
    if (!shown)
        fprintf(stderr, "wait-for-window: no window titled %s\n", argv[1]);
    return shown ? 0 : 1;
}
