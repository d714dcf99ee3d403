// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

// How a command run as another user ended: its status (-1 when it did not finish) and its output.
struct Outcome {
    int exitCode;
    QString output;
};

// Runs a command as the user nobody, with setpriv's privileges beyond the user, in a session of its own:
// there is no terminal to ask for a password on. Standard error is merged into the output.
inline Outcome RunAsNobody(const QStringList& command, const QStringList& privileges = {}) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        return {-1, "no user nobody"};
    QProcess process;
    process.setChildProcessModifier([] { setsid(); });
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("setpriv", QStringList{"--reuid=" + QString::number(nobody->pw_uid),
                                         "--regid=" + QString::number(nobody->pw_gid), "--clear-groups"} +
                                 privileges + QStringList{"--"} + command);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, "did not finish"};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}
