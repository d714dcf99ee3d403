// SPDX-License-Identifier: MIT
#include "cli/BatchMode.h"
#include "platform/DisplayCheck.h"
#include "platform/RuntimeFolder.h"
#include "ui/Application.h"
#include "ui/FaceCheck.h"
#include "ui/Fmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    EnsureRuntimeFolder();
    // Any argument is for the command line, which opens no window.
    if (argc > 1)
        return RunBatchMode(argc, argv);
    const auto app = ApplicationOnDisplay(argc, argv);
    InitializeApplication(*app);
    TForm1 Form1;
    WarnOfLackingFacesOncePainted(&Form1);
    Form1.show();
    return app->exec();
}
