// SPDX-License-Identifier: MIT
#include "ui/WorkProgress.h"

#include <QCoreApplication>

namespace {

// Often enough for the windows to repaint at the screen's pace, seldom enough to cost nothing.
constexpr int PollMilliseconds = 15;

} // namespace

WorkProgress::WorkProgress(QWidget* parent, const QString& label) : box(parent) {
    box.setWindowTitle(parent->windowTitle());
    box.setLabelText(label);
    box.setCancelButtonText(QStringLiteral("キャンセル"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setMinimumDuration(500);
    // No steps known yet: a busy bar.
    box.setRange(0, 0);
    box.setValue(0);
    sincePoll.start();
}

void WorkProgress::Poll() {
    if (sincePoll.elapsed() >= PollMilliseconds) {
        // Once shown, the box is modal and the only window that takes input.
        QCoreApplication::processEvents(box.isVisible() ? QEventLoop::AllEvents
                                                        : QEventLoop::ExcludeUserInputEvents);
        sincePoll.restart();
    }
    if (box.wasCanceled())
        throw Cancelled();
}

void WorkProgress::Step(int done, int all, const QString& label) {
    if (box.maximum() != all)
        box.setMaximum(all);
    box.setLabelText(label);
    box.setValue(done);
    Poll();
}
