// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>

// Long work done on the window's thread, step by step: the windows keep painting between the steps, and a
// progress box, shown once the work has taken half a second, offers to cancel it. Until the box shows, the
// user's input waits for the work to end.
class WorkProgress {
public:
    // What a step raises once the user has cancelled.
    struct Cancelled {};

    WorkProgress(QWidget* parent, const QString& label);

    // Lets the windows paint; raises Cancelled when the user has cancelled. Cheap enough to call often.
    void Poll();
    // The same, with done of all steps made.
    void Step(int done, int all, const QString& label);

private:
    QProgressDialog box;
    QElapsedTimer sincePoll;
};
