// SPDX-License-Identifier: MIT
#pragma once

#include "tests/cups/RunFolder.h"

#include <QList>
#include <QMap>
#include <QProcess>
#include <QStringList>

#include <string>

// A CUPS scheduler of the tests' own, run as root, with its configuration, socket, spool, logs and kept
// jobs in a RunFolder, which only root can enter; only root may administer it. Clients of this process
// reach it through CUPS_SERVER, set before any of them asks. One lives at a time in a process, made and
// used on one thread: the scheduler dies with that thread.
//
// It leaves nothing behind: its folder goes with it, or on SIGTERM and SIGINT; the folder of a run that
// was killed outright goes when the next PrivateCups starts on this machine. Clients of this process also
// take their home from the folder, so that they read the user's lpoptions the tests write, never root's.
//
// Every queue prints to the keeping backend, which keeps each job's document as the scheduler hands it
// over, with what the scheduler said of the job.
class PrivateCups {
public:
    // Throws std::runtime_error saying why it cannot start; Unavailable() tells beforehand.
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Why this process cannot run one (it is not root); empty when it can. The tests skip then.
    static std::string Unavailable();

    // The scheduler stops; its queues stay on disk.
    void Stop();
    // Starts the scheduler again with its queues; also ends a Silence().
    void Start();
    // A hung print service: the scheduler stops and a listener takes its socket that accepts connections
    // and never answers. Start() ends it.
    void Silence();
    // A print service that stops part-way: a proxy (tests/cups/StallingProxy.cpp) takes the socket and
    // passes everything on but the nth Send-Document request from now (from 1). Request keeps that request
    // from the scheduler, so the job stays without its document; Answer keeps the scheduler's answer from
    // the client, so the job prints unconfirmed. Start() and Stop() end it.
    enum class Stall { Request, Answer };
    void StallDocument(int nth, Stall what);
    // The user's lpoptions file, as lpoptions writes it ("Dest keep media=B5 copies=2"); none when empty.
    void SetUserOptions(const QString& lpoptions);

    // A raw queue, with no driver file. options: lpadmin "-o" defaults, such as
    // {"media-default=na_letter_8.5x11in", "orientation-requested-default=4"}.
    void AddKeepingQueue(const QString& name, const QStringList& options = {});
    // A queue with a driver file, ppdText, and options as above. For its jobs to reach the backend as the
    // client sent them, byte for byte, the PPD takes PDF with no filter, in this line:
    //     *cupsFilter: "application/pdf 0 -"
    // and has no *cupsFilter2 line (with one, CUPS ignores every *cupsFilter line). Such a queue prints
    // PDF documents only, as Qt sends them; the scheduler refuses other formats.
    void AddDriverQueue(const QString& name, const QString& ppdText, const QStringList& options = {});
    void SetDefault(const QString& name);
    // Removes every queue, the files of earlier jobs and the user's lpoptions; starts the scheduler if it is
    // not running.
    void Reset();
    // Runs a CUPS command line tool against this scheduler; its standard output.
    QString Run(const QString& tool, const QStringList& arguments);

    struct KeptJob {
        QString pdf;    // path of the kept document
        QString title;  // job title as the backend got it (argv[3])
        QString queue;  // the queue that printed it (the backend's PRINTER environment variable)
        int copies = 0; // argv[4]
        // argv[5] as cupsParseOptions reads it: "a=b c='d e' flag noother" ->
        // {a: "b", c: "d e", flag: "true", other: "false"}
        QMap<QString, QString> options;
    };
    // Waits, for 10 s at most, until count jobs in all are kept and no job is unfinished; the jobs kept
    // by then, in job order.
    QList<KeptJob> KeptJobs(int count);

    // For the scheduler's own tests.
    QString Folder() const { return QString::fromStdString(folder.Path()); }
    QString KeptFolder() const { return Path("kept"); }
    QString Backend() const { return Path("bin/backend/keep"); }
    qint64 SchedulerProcessId() const { return cupsd.processId(); }
    qint64 ProxyProcessId() const { return proxy.processId(); }

private:
    QString Path(const QString& name) const { return Folder() + '/' + name; }
    // The folder's layout, the configuration and the backend.
    void Prepare();
    // Runs lpadmin; throws if it fails.
    void Administer(const QStringList& arguments);
    void EndSilence();
    void EndStall();
    // A process of the scheduler's, which dies with the thread that starts it.
    void Launch(QProcess& process, const QString& program, const QStringList& arguments);

    RunFolder folder;
    QProcess cupsd;
    int silentListener = -1;
    QProcess proxy;
};

// The print tests' own PostScript printer, tests/cups/worksheet-printer.ppd: it takes PDF unfiltered;
// A4, A5, B5 (JIS), B4 (JIS), A3 and Letter with 12 pt margins; 300 and 600 dpi; Gray and RGB; duplex.
// Tests derive variants by replacing its default lines, which read exactly
//     *DefaultPageSize: A4    *DefaultPageRegion: A4    *DefaultImageableArea: A4
//     *DefaultPaperDimension: A4    *DefaultResolution: 600dpi    *DefaultColorModel: RGB
//     *DefaultDuplex: None
QString WorksheetPrinterPpd();

// The print tests' PDF writer, tests/cups/pdf-writer.ppd, written as the common PDF writer's driver file
// is: it takes PDF unfiltered; A3, A4, A5, B5 (JIS), ANSI A and Letter, printable to the edges; 300 dpi.
// Set to Letter, its queue reports an empty media-default.
QString PdfWriterPpd();
