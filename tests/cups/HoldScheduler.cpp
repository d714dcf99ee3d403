// SPDX-License-Identifier: MIT
// Starts a private scheduler, tells its folder and process, and holds it until standard input ends:
// the scheduler's tests kill this program midway.
#include "tests/PrivateCups.h"

#include <QCoreApplication>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PrivateCups cups;
    std::cout << cups.Folder().toStdString() << ' ' << cups.SchedulerProcessId() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
}
