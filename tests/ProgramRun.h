// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// How a run of the program ended.
struct ProgramRun {
    int status = -1;
    QString out, err;
};

// Runs command with arguments in folder, as from a shell with no display at all, with the variables of extra
// added to its environment: the built program, or a tool that runs it.
inline ProgramRun RunCommand(const QString& command, const QStringList& arguments, const QString& folder = {},
                             const QProcessEnvironment& extra = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert(extra);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(command, arguments);
    program.waitForFinished(60000);
    ProgramRun run;
    run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

inline ProgramRun RunProgram(const QStringList& arguments, const QString& folder = {},
                             const QProcessEnvironment& extra = {}) {
    return RunCommand(PROGRAM_PATH, arguments, folder, extra);
}
