// SPDX-License-Identifier: MIT
// Starts a private scheduler (with "stall", behind the stalling proxy too), tells its folder, its process
// and the proxy's (0 without), and holds them until standard input ends: the scheduler's tests kill this
// program midway. When the scheduler cannot start, says why on standard error and exits with 1.
#include "tests/PrivateCups.h"

#include <QCoreApplication>

#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        PrivateCups cups;
        if (argc > 1 && std::string(argv[1]) == "stall")
            cups.StallDocument(1, PrivateCups::Stall::Request);
        std::cout << cups.Folder().toStdString() << ' ' << cups.SchedulerProcessId() << ' '
                  << cups.ProxyProcessId() << std::endl;
        for (std::string line; std::getline(std::cin, line);) {
        }
    } catch (const std::runtime_error& error) {
        std::cerr << "hold-scheduler: " << error.what() << '\n';
        return 1;
    }
}
