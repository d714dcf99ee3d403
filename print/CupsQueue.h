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
class CupsQueue {
public:
    // The queue named name, or the default queue for an empty name. Raises PrinterError when there is
    // none, or when the printing system cannot be reached or does not answer.
    CupsQueue(CupsConnection& connection, const QString& name);

    QString Name() const;
    // Why the queue cannot take a job now, for the user; empty when it can.
    QString Fault() const;
    // The resolution it prints at by default, in dots per inch, when its driver names one.
    std::optional<int> DefaultResolution() const;
    // The paper it prints on by default (A4 when it names none), with its printable margins.
    PageSetup DefaultPage() const;
    // The page it prints paper on, with its printable margins; its default page when no paper is given.
    PageSetup Page(const std::optional<QPageSize>& paper) const;
    // The printable margins of paper on this queue; none when it does not say.
    QMarginsF Margins(const QPageSize& paper) const;
    // The queue's own name for paper.
    QByteArray MediaName(const QPageSize& paper) const;
    // Whether the queue offers paper, to within a millimetre either way.
    bool Offers(const QPageSize& paper) const;
    // Hands a PDF document over as one job. Options the queue does not offer are left out. Raises
    // PrinterError when the queue does not take it.
    void Submit(const QString& title, const JobOptions& options, const QByteArray& pdf) const;

private:
    struct Freer {
        void operator()(cups_dest_t* dest) const;
        void operator()(cups_dinfo_t* info) const;
    };
    CupsConnection& connection;
    std::unique_ptr<cups_dest_t, Freer> dest;
    std::unique_ptr<cups_dinfo_t, Freer> info;
};
