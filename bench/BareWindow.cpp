// SPDX-License-Identifier: MIT
#include "bench/BareWindow.h"

#include "ui/Controls.h"
#include "ui/WindowControls.h"

#include <QGuiApplication>
#include <QScreen>

// Gives a plain widget its controls, then centres it at the client size on the primary screen's
// available area; without a screen it stays at the origin.
std::unique_ptr<QWidget> BareWindow() {
    auto window = std::make_unique<QWidget>();
    CreateWindowControls(*window);
    QRect frame({}, WindowClientSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame.moveCenter(screen->availableGeometry().center());
    window->setGeometry(frame);
    return window;
}
