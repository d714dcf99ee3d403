// SPDX-License-Identifier: MIT
#include "tests/PrivateCups.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <grp.h>
#include <unistd.h>

#include <stdexcept>

namespace {

void Write(const QString& path, const QString& text, QFile::Permissions permissions = {}) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(text.toUtf8());
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

// The folder belongs to group lp, which the scheduler's filters run as.
void MakeForGroupLp(const QString& path) {
    QDir().mkpath(path);
    const group* lp = getgrnam("lp");
    if (!lp || chown(path.toLocal8Bit().constData(), 0, lp->gr_gid) != 0)
        throw std::runtime_error("cannot give " + path.toStdString() + " to group lp");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::WriteGroup | QFile::ExeGroup);
}

const char* const KeepingBackend = R"(#!/bin/sh
# Keeps each job's document and title in the folder named by the device URI.
[ $# -eq 0 ] && { echo 'direct keep "Unknown" "Keeps each job"'; exit 0; }
out="${DEVICE_URI#keep:}"
if [ -n "$6" ]; then cp "$6" "$out/$1.part"; else cat > "$out/$1.part"; fi
printf '%s' "$3" > "$out/$1.title"
mv "$out/$1.part" "$out/$1.pdf"
)";

} // namespace

PrivateCups::PrivateCups() {
    root.setAutoRemove(true);
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther);
    for (const char* dir : {"conf", "log", "kept", "pdf", "bin/backend"})
        QDir().mkpath(Path(dir));
    for (const char* dir : {"spool", "spool/tmp", "cache", "state"})
        MakeForGroupLp(Path(dir));

    // The scheduler's programs: the system's, plus the keeping backend.
    for (const char* dir : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"})
        QFile::link(QString("/usr/lib/cups/") + dir, Path("bin/") + dir);
    for (const QFileInfo& backend : QDir("/usr/lib/cups/backend").entryInfoList(QDir::Files | QDir::System))
        QFile::link(backend.absoluteFilePath(), Path("bin/backend/") + backend.fileName());
    Write(Path("bin/backend/keep"), KeepingBackend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString socket = Path("cups.sock");
    Write(Path("conf/cupsd.conf"), QString(R"(Listen %1
LogLevel warn
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)")
                                       .arg(socket));
    Write(Path("conf/cups-files.conf"), QString(R"(ServerRoot %1/conf
RequestRoot %1/spool
TempDir %1/spool/tmp
CacheDir %1/cache
StateDir %1/state
ServerBin %1/bin
ErrorLog %1/log/error_log
AccessLog %1/log/access_log
PageLog %1/log/page_log
Sandboxing Relaxed
)")
                                            .arg(root.path()));

    // cups-pdf reads the configuration named after the queue's URI from /etc/cups only.
    const QString id = QFileInfo(root.path()).fileName();
    pdfConf = "/etc/cups/cups-pdf-" + id + ".conf";
    Write(pdfConf, QString("Out %1\nLabel 2\nTitlePref 1\n").arg(Path("pdf")));

    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    Start();
}

PrivateCups::~PrivateCups() {
    Stop();
    QFile::remove(pdfConf);
}

void PrivateCups::Start() {
    cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cupsd.start("/usr/sbin/cupsd", {"-f", "-c", Path("conf/cupsd.conf"), "-s", Path("conf/cups-files.conf")});
    for (int i = 0; i < 200; ++i) {
        if (Run("lpstat", {"-r"}).contains("scheduler is running"))
            return;
        QThread::msleep(50);
    }
    throw std::runtime_error("the private CUPS scheduler did not start");
}

void PrivateCups::Stop() {
    cupsd.terminate();
    cupsd.waitForFinished(5000);
}

QString PrivateCups::Run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    if (process.exitCode() != 0 && tool != "lpstat")
        qWarning("%s %s: %s", qPrintable(tool), qPrintable(arguments.join(' ')),
                 process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

void PrivateCups::AddKeepingQueue(const QString& name) {
    Run("lpadmin", {"-p", name, "-E", "-v", "keep:" + Path("kept"), "-m", "raw"});
}

void PrivateCups::AddPdfQueue(const QString& name) {
    const QString id = QFileInfo(root.path()).fileName();
    Run("lpadmin",
        {"-p", name, "-E", "-v", "cups-pdf:/" + id, "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"});
}

void PrivateCups::SetDefault(const QString& name) { Run("lpadmin", {"-d", name}); }

void PrivateCups::Reset() {
    for (const QString& queue : Run("lpstat", {"-e"}).split('\n', Qt::SkipEmptyParts))
        Run("lpadmin", {"-x", queue});
    for (const char* dir : {"kept", "pdf"}) {
        QDir(Path(dir)).removeRecursively();
        QDir().mkpath(Path(dir));
    }
}

QStringList PrivateCups::WaitForFiles(const QString& dir, const QString& pattern, int count) {
    // A file is whole once its job is no longer listed as unfinished.
    QStringList files;
    for (int i = 0; i < 600; ++i) {
        files = QDir(dir).entryList({pattern}, QDir::Files);
        if (files.size() >= count && Run("lpstat", {"-o"}).trimmed().isEmpty())
            break;
        QThread::msleep(50);
    }
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(files.begin(), files.end(), numeric);
    for (QString& file : files)
        file = QDir(dir).filePath(file);
    return files;
}

QStringList PrivateCups::KeptPdfs(int count) { return WaitForFiles(Path("kept"), "*.pdf", count); }

QStringList PrivateCups::KeptTitles(int count) {
    QStringList titles;
    for (const QString& pdf : KeptPdfs(count)) {
        QFile file(QString(pdf).replace(".pdf", ".title"));
        file.open(QIODevice::ReadOnly);
        titles << QString::fromUtf8(file.readAll());
    }
    return titles;
}

QStringList PrivateCups::PdfQueueFiles(int count) { return WaitForFiles(Path("pdf"), "*.pdf", count); }
