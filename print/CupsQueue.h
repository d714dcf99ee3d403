// SPDX-License-Identifier: MIT
#pragma once

#include "print/JobOptions.h"
#include "print/PageSetup.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class CupsConnection;
typedef struct cups_dest_s cups_dest_t;
typedef struct _cups_dinfo_s cups_dinfo_t;

// A print queue as the printing system describes it now, over a connection that stays open while it lives.
// What the user's lpoptions say for the queue counts as the queue's own default, as it does for lp.
class CupsQueue {
public:
    // The queue named name, or the default queue for an empty name. Raises PrinterError when there is
    // none, or when the printing system cannot be reached or does not answer.
    CupsQueue(CupsConnection& connection, const QString& name);

    QString Name() const;
    // Why the queue cannot take a job now, for the user; empty when it can.
    QString Fault() const;
    // Whether it is stopped (paused): it takes jobs, and prints them once it is resumed.
    bool Stopped() const;
    // The resolution it prints at by default, in dots per inch, when its driver names one.
    std::optional<int> DefaultResolution() const;
    // The page a job is laid out on and asks for: the paper given, else the queue's default paper (by
    // name, else by the driver's default size), else A4; with the driver's margins for that size, matched
    // within a millimetre, or the unreported margins; at the queue's default resolution.
    PageSetup Page(const std::optional<QPageSize>& paper) const;
    // Whether the queue offers paper, to within a millimetre either way.
    bool Offers(const QPageSize& paper) const;
    // The copies and sides a job that names none gets, as lp sends them; none where nothing says.
    JobOptions DefaultJobOptions() const;
    // Hands a PDF document over as one job, done only once the scheduler says that it holds the whole
    // document. Options the queue does not offer are left out. Raises PrinterError when the queue does not
    // take it; a job left without its document is cancelled first.
    void Submit(const QString& title, const JobOptions& options, const QByteArray& pdf) const;

private:
    // Whether the scheduler says that it holds the whole document of job.
    bool Deliver(int job, const QByteArray& title, const QByteArray& pdf) const;
    // For a job whose document the scheduler did not confirm: nothing when it holds the document after
    // all (its answer was lost); else cancels the job and raises PrinterError.
    void Withdraw(int job) const;

    struct Freer {
        void operator()(cups_dest_t* dest) const;
        void operator()(cups_dinfo_t* info) const;
    };
    CupsConnection& connection;
    std::unique_ptr<cups_dest_t, Freer> dest;
    std::unique_ptr<cups_dinfo_t, Freer> info;
};
