// SPDX-License-Identifier: MIT
#ifdef WITH_APPLICATION
#include "ui/Application.h"
#else
#include "platform/Fonts.h"
#endif
#include "platform/RuntimeFolder.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Fails a test that leaves a window or a box behind: in one process, later tests would meet it.
class NothingLeftOpen : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QWidget* window : QApplication::topLevelWidgets())
            ADD_FAILURE() << "left open: " << window->metaObject()->className() << " \""
                          << window->objectName().toStdString() << "\"";
    }
};

} // namespace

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
    testing::UnitTest::GetInstance()->listeners().Append(new NothingLeftOpen);
    return RUN_ALL_TESTS();
}
