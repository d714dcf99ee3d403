// SPDX-License-Identifier: MIT
#include "bench/BareWindow.h"
#include "platform/Fonts.h"

#include <QApplication>

// The baseline program: the bare window, shown.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFaceSubstitutions();
    const std::unique_ptr<QWidget> window = BareWindow();
    window->show();
    return app.exec();
}
