// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A CUPS scheduler of the tests' own: configuration, socket, spool and logs in a temporary folder.
// Clients of this process reach it through CUPS_SERVER, set before any of them asks.
// Queues: a raw one whose backend keeps each job's own PDF and title, and cups-pdf ones.
class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // The scheduler stops and starts again with its queues.
    void Stop();
    void Start();

    void AddKeepingQueue(const QString& name);
    void AddPdfQueue(const QString& name);
    void SetDefault(const QString& name);
    // Removes every queue, and the files of earlier jobs.
    void Reset();
    // Runs a CUPS command line tool against this scheduler; its standard output.
    QString Run(const QString& tool, const QStringList& arguments);

    // Waits for count jobs of the keeping queue in all: their PDFs and titles, in job order.
    QStringList KeptPdfs(int count);
    QStringList KeptTitles(int count);
    // Waits for count files in all from the cups-pdf queues.
    QStringList PdfQueueFiles(int count);

private:
    QString Path(const QString& name) const { return root.filePath(name); }
    QStringList WaitForFiles(const QString& dir, const QString& pattern, int count);

    QTemporaryDir root{QDir::tempPath() + "/print-tests-XXXXXX"};
    QString pdfConf;
    QProcess cupsd;
};
