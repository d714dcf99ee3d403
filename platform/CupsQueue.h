// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

// What the printing system itself says of its queues, beyond what Qt reads.

// The queue's default resolution in dots per inch, as its driver gives it.
std::optional<int> QueueResolution(const QString& queue);

// Why the queue cannot take a job now, for the user; empty when it can.
QString QueueFault(const QString& queue);

// Why no queue can be had at all, for the user: no scheduler, or no default printer.
QString NoDefaultQueueReason();

// Whether the last request to the printing system from this thread, such as handing over a job, failed.
bool LastRequestFailed();
