// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <utility>
#include <vector>

// Job attributes by name, as CUPS takes them from the command line ("copies", "3").
using JobOptions = std::vector<std::pair<QByteArray, QByteArray>>;
