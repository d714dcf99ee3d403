// SPDX-License-Identifier: MIT
#include "ui/Application.h"
#include "ui/Fmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitializeApplication(app);
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
