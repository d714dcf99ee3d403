// SPDX-License-Identifier: MIT
#include "platform/RuntimeFolder.h"
#include "ui/Application.h"
#include "ui/FaceCheck.h"
#include "ui/Fmain.h"

#include <QApplication>
#include <QTimer>

// Prepares the runtime folder before Qt starts, then shows the form and leaves the face check
// until the event loop runs.
int main(int argc, char** argv) {
    EnsureRuntimeFolder();
    QApplication app(argc, argv);
    InitializeApplication(app);
    TForm1 Form1;
    Form1.show();
    QTimer::singleShot(0, &Form1, [&Form1] { WarnOfLackingFaces(&Form1); });
    return app.exec();
}
