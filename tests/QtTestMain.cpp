// SPDX-License-Identifier: MIT
#ifdef WITH_APPLICATION
#include "ui/Application.h"
#else
#include "platform/Fonts.h"
#endif
#include "platform/RuntimeFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

// GoogleTest under a QApplication, headless unless a platform is asked for.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    EnsureRuntimeFolder();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
#ifdef WITH_APPLICATION
    InitializeApplication(app);
#else
    InstallFaceSubstitutions();
#endif
    return RUN_ALL_TESTS();
}
