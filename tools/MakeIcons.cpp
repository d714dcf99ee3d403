// SPDX-License-Identifier: MIT
#include "platform/RuntimeFolder.h"
#include "ui/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>

// Writes the program's icon as PNG files for the desktop's icon theme: DIR/SIZExSIZE/apps/NAME.png.
int main(int argc, char** argv) {
    EnsureRuntimeFolder();
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]), name = QString::fromLocal8Bit(argv[2]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QString("%1/%2x%2/apps").arg(dir).arg(size);
        if (!QDir().mkpath(folder) || !ProgramIconImage(size).save(folder + "/" + name + ".png"))
            return 1;
    }
    return 0;
}
