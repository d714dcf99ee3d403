// SPDX-License-Identifier: MIT
#include "platform/DisplayCheck.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

const char* const NoDisplay =
    "分数わり算: 画面（ディスプレイ）に接続できないため、ウィンドウを開けません。DISPLAY か WAYLAND_DISPLAY "
    "で画面を指定してください。--pdf と --print は画面がなくても使えます（bunsu-warizan --help）。\n"
    "bunsu-warizan: cannot open the window: no display can be reached (set DISPLAY or WAYLAND_DISPLAY). "
    "--pdf and --print work without a display (bunsu-warizan --help).\n";

// Also from inside Qt's construction, which must not be unwound: nothing is left to clean up.
[[noreturn]] void EndWithoutDisplay() {
    std::fputs(NoDisplay, stderr);
    std::_Exit(ExitNoDisplay);
}

QtMessageHandler qtHandler = nullptr;

// While the application is made, the only fatal message is Qt's: no platform could open a display.
void EndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg)
        EndWithoutDisplay();
    qtHandler(type, context, message);
}

} // namespace

std::unique_ptr<QApplication> ApplicationOnDisplay(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        EndWithoutDisplay();
    qtHandler = qInstallMessageHandler(EndOnFatal);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtHandler);
    return app;
}
