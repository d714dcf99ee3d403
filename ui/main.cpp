// SPDX-License-Identifier: MIT
#include "ui/Application.h"
#include "ui/Fmain.h"
#include "ui/RuntimeFolder.h"

#include <QApplication>

int main(int argc, char** argv) {
    EnsureRuntimeFolder();
    QApplication app(argc, argv);
    InitializeApplication(app);
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
