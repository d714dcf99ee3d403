// SPDX-License-Identifier: MIT
#include "tests/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cups/cups.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace {

// Runs a CUPS scheduler of the tests' own, with its configuration, spool and socket in one folder.
// The constructor prepares the folder and then starts the scheduler, as the configuration must
// exist first. Silence and StallDocument each put something else at the socket's path, so Start
// and Stop undo both before anything else. Queues are made with lpadmin and print through the
// keeping backend, and Reset brings the scheduler back to an empty state between tests.
void Write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Permissions are set explicitly because a new folder's mode depends on the process's umask. With
// a group name, the folder goes to root and that group; an unknown group is an error like any
// other failure here.
void MakeFolder(const QString& path, QFile::Permissions permissions, const char* groupName = nullptr) {
    const group* owner = groupName ? getgrnam(groupName) : nullptr;
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, permissions) ||
        (groupName && (!owner || chown(QFile::encodeName(path).constData(), 0, owner->gr_gid) != 0)))
        throw std::runtime_error("cannot make " + path.toStdString());
}

// In octal, the three sets are 700, 755 and 770.
constexpr QFile::Permissions RootOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions ReadableByAll =
    RootOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions SharedWithGroup =
    RootOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;

// Only root administers, known by the socket's peer credentials. Anyone who reaches the socket, which
// only root can, may print, ask and handle jobs: authentication there would trip clients up.
const char* const Policy = R"(DefaultAuthType Basic
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  <Limit CUPS-Add-Modify-Printer CUPS-Delete-Printer CUPS-Add-Modify-Class CUPS-Delete-Class CUPS-Set-Default CUPS-Get-Devices Pause-Printer Resume-Printer Enable-Printer Disable-Printer Pause-Printer-After-Current-Job Hold-New-Jobs Release-Held-New-Jobs Deactivate-Printer Activate-Printer Restart-Printer Shutdown-Printer Startup-Printer Promote-Job Schedule-Job-After Cancel-Jobs CUPS-Accept-Jobs CUPS-Reject-Jobs>
    AuthType Default
    Require user root
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

} // namespace

PrivateCups::PrivateCups() {
    try {
        Prepare();
        Start();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so a scheduler
        // already launched is ended here.
        Stop();
        throw;
    }
}

// Empty when the scheduler can run; otherwise the reason the tests give for skipping.
std::string PrivateCups::Unavailable() { return geteuid() == 0 ? "" : RunFolderNeedsRoot; }

void PrivateCups::Prepare() {
    // The folder is root's alone, socket included; the scheduler's helpers that run as lp never need to
    // enter it.
    for (const char* dir : {"conf", "log", "drivers", "bin", "bin/backend"})
        MakeFolder(Path(dir), ReadableByAll);
    for (const char* dir : {"kept", "home", "home/.cups"})
        MakeFolder(Path(dir), RootOnly);
    for (const char* dir : {"spool", "spool/tmp", "cache", "state"})
        MakeFolder(Path(dir), SharedWithGroup, "lp");

    // The scheduler's programs: the system's, and the keeping backend alone, run as root for its mode.
    for (const char* dir : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"})
        QFile::link(QString("/usr/lib/cups/") + dir, Path("bin/") + dir);
    // The copy does not overwrite, so this expects a folder without a backend from an earlier run.
    if (!QFile::copy(KEEPING_BACKEND, Backend()) || !QFile::setPermissions(Backend(), RootOnly))
        throw std::runtime_error("cannot install the keeping backend");

    // Both values are filled in by a single call, so a percent sign within the inserted text is
    // not taken for another placeholder.
    Write(Path("conf/cupsd.conf"), QString("Listen %1\nLogLevel warn\nBrowsing Off\nWebInterface No\n%2")
                                       .arg(Path("cups.sock"), Policy));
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
                                            .arg(Folder()));

    // libcups reads the home once, when it is first used on a thread: before any client asks anything.
    qputenv("HOME", QFile::encodeName(Path("home")));
    // libcups keeps the server it first read; a run of the tests before this one may have read another.
    qputenv("CUPS_SERVER", QFile::encodeName(Path("cups.sock")));
    // The environment variable reaches the tools started as child processes; this call sets the
    // server for the calling thread.
    cupsSetServer(QFile::encodeName(Path("cups.sock")).constData());
}

PrivateCups::~PrivateCups() { Stop(); }

void PrivateCups::Launch(QProcess& process, const QString& program, const QStringList& arguments) {
    // Taken before the fork, for the child to compare with.
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        // Dies with the thread that starts it, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent ended before the signal was requested, the signal would never come. The
        // child then has another parent and quits by itself.
        if (getppid() != parent)
            _exit(1);
    });
    // Errors go straight to the tests' error output, while standard output stays readable here;
    // StallDocument waits for a line on it.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
}

void PrivateCups::Start() {
    // Needed even when the scheduler is already running, since a stall leaves it under another
    // socket name. For a running scheduler, Start does no more than this.
    EndSilence();
    EndStall();
    if (cupsd.state() != QProcess::NotRunning)
        return;
    folder.ForgetScheduler();
    // With -f the scheduler stays in the foreground, so the process held here is the one that Stop
    // terminates.
    Launch(cupsd, "/usr/sbin/cupsd",
           {"-f", "-c", Path("conf/cupsd.conf"), "-s", Path("conf/cups-files.conf")});
    if (cupsd.waitForStarted())
        folder.WatchScheduler(cupsd.processId());
    // A started process may not be listening yet, so lpstat is asked about every 20 ms until it
    // confirms. The ten seconds are checked between the questions.
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired() && cupsd.state() == QProcess::Running;
         QThread::msleep(20))
        if (Run("lpstat", {"-r"}).contains("scheduler is running"))
            return;
    QFile log(Path("log/error_log"));
    log.open(QIODevice::ReadOnly);
    throw std::runtime_error("the private CUPS scheduler did not start: " + log.readAll().toStdString());
}

void PrivateCups::Stop() {
    EndSilence();
    EndStall();
    if (cupsd.state() != QProcess::NotRunning) {
        // Terminated, the scheduler writes its queues to disk.
        cupsd.terminate();
        // A scheduler that does not end within ten seconds is killed, and the second wait collects
        // it.
        if (!cupsd.waitForFinished(10000)) {
            cupsd.kill();
            cupsd.waitForFinished();
        }
    }
    folder.ForgetScheduler();
}

// Puts a proxy between clients and the scheduler; nth picks the document it stalls on. Starting
// first ends any earlier stall or silence, so that cups.sock is the scheduler's own socket when it
// is renamed.
void PrivateCups::StallDocument(int nth, Stall what) {
    Start();
    const QByteArray socket = QFile::encodeName(Path("cups.sock"));
    const QByteArray scheduler = QFile::encodeName(Path("scheduler.sock"));
    // The scheduler keeps listening on its socket under its new name.
    if (rename(socket.constData(), scheduler.constData()) != 0)
        throw std::runtime_error("cannot move the scheduler's socket aside");
    // The proxy takes over the path clients already use and gets the scheduler's new path to pass
    // them on to.
    Launch(proxy, STALLING_PROXY,
           {Path("cups.sock"), Path("scheduler.sock"), QString::number(nth),
            what == Stall::Request ? "request" : "answer"});
    // Output may arrive in pieces, so this waits for a whole line. It gives up when ten seconds
    // pass without output or the proxy ends.
    while (!proxy.canReadLine() && proxy.waitForReadyRead(10000)) {
    }
    if (proxy.readLine() != "ready\n") {
        // Gives the scheduler its socket name back before the error leaves.
        EndStall();
        throw std::runtime_error("the stalling proxy did not start");
    }
}

void PrivateCups::EndStall() {
    const QByteArray scheduler = QFile::encodeName(Path("scheduler.sock"));
    // Both conditions count: a proxy that died by itself still leaves the scheduler's socket under
    // the wrong name.
    if (proxy.state() == QProcess::NotRunning && access(scheduler.constData(), F_OK) != 0)
        return;
    // Its standard input closed, it removes its socket and ends.
    proxy.closeWriteChannel();
    if (!proxy.waitForFinished(10000)) {
        proxy.kill();
        proxy.waitForFinished();
    }
    const QByteArray socket = QFile::encodeName(Path("cups.sock"));
    // A killed proxy leaves its socket file behind, so the path is cleared before the scheduler's
    // socket returns to it.
    unlink(socket.constData());
    rename(scheduler.constData(), socket.constData());
}

// The text replaces the whole file; an empty one removes it.
void PrivateCups::SetUserOptions(const QString& lpoptions) {
    const QString file = Path("home/.cups/lpoptions");
    if (lpoptions.isEmpty())
        QFile::remove(file);
    else
        Write(file, lpoptions + "\n");
}

// Replaces the scheduler with a socket that accepts connections but never answers, until Start or
// Stop ends it.
void PrivateCups::Silence() {
    Stop();
    const QByteArray path = QFile::encodeName(Path("cups.sock"));
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Room must remain for the closing zero byte: in Linux's 108 bytes, a path of 107 fits and one
    // of 108 is refused.
    if (size_t(path.size()) >= sizeof address.sun_path)
        throw std::runtime_error("the socket's path is too long");
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // Binding fails while a file still exists at the path.
    unlink(path.constData());
    // Connections wait in the listener's queue, where nothing ever reads them.
    silentListener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (silentListener < 0 ||
        bind(silentListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(silentListener, SOMAXCONN) != 0)
        throw std::runtime_error("cannot listen on " + path.toStdString());
}

void PrivateCups::EndSilence() {
    // A negative descriptor means no silence is on, which makes repeated calls harmless.
    if (silentListener < 0)
        return;
    close(silentListener);
    silentListener = -1;
    // Closing a Unix socket does not remove its file.
    unlink(QFile::encodeName(Path("cups.sock")).constData());
}

// Returns what the tool printed, even after a failure, which only brings a warning. A failing
// lpstat brings none; Start asks it while the scheduler may not answer yet.
QString PrivateCups::Run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    if ((process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) && tool != "lpstat")
        qWarning("%s %s: %s", qPrintable(tool), qPrintable(arguments.join(' ')),
                 process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Unlike Run, a failure throws, with lpadmin's own error text.
void PrivateCups::Administer(const QStringList& arguments) {
    QProcess lpadmin;
    lpadmin.start("lpadmin", arguments);
    if (!lpadmin.waitForFinished(30000) || lpadmin.exitStatus() != QProcess::NormalExit ||
        lpadmin.exitCode() != 0)
        throw std::runtime_error("lpadmin " + arguments.join(' ').toStdString() + ": " +
                                 lpadmin.readAllStandardError().toStdString());
}

namespace {

// Each option gets its own -o, so "job-k-limit=1" becomes the two arguments -o and job-k-limit=1.
QStringList DefaultsAsArguments(const QStringList& options) {
    QStringList arguments;
    for (const QString& option : options)
        arguments << "-o" << option;
    return arguments;
}

} // namespace

// After -p, -E enables the queue and lets it accept jobs. The address's scheme selects the
// backend, and the rest names the folder for kept jobs.
void PrivateCups::AddKeepingQueue(const QString& name, const QStringList& options) {
    Administer(QStringList{"-p", name, "-E", "-v", "keep:" + KeptFolder(), "-m", "raw"} +
               DefaultsAsArguments(options));
}

// Adding the same name again overwrites its driver file.
void PrivateCups::AddDriverQueue(const QString& name, const QString& ppdText, const QStringList& options) {
    const QString ppd = Path("drivers/" + name + ".ppd");
    Write(ppd, ppdText);
    Administer(QStringList{"-p", name, "-E", "-v", "keep:" + KeptFolder(), "-P", ppd} +
               DefaultsAsArguments(options));
}

void PrivateCups::SetDefault(const QString& name) { Administer({"-d", name}); }

void PrivateCups::Reset() {
    // The last test may have left the scheduler stopped, silent or stalled, and the queues below
    // can only be removed through a running one.
    Start();
    SetUserOptions({});
    // The list has one name per line; skipping empty parts drops the piece after the last line
    // break, so no queues means no removals.
    for (const QString& queue : Run("lpstat", {"-e"}).split('\n', Qt::SkipEmptyParts))
        Administer({"-x", queue});
    const QDir kept(KeptFolder());
    // System and Hidden add special files and dot files to the listing.
    for (const QString& file : kept.entryList(QDir::Files | QDir::System | QDir::Hidden))
        QFile::remove(kept.filePath(file));
}

namespace {

// Throws if the file cannot be read, so that a missing driver is not mistaken for an empty one.
QString Ppd(const char* path) {
    QFile ppd(path);
    if (!ppd.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + path);
    return QString::fromUtf8(ppd.readAll());
}

} // namespace

QString WorksheetPrinterPpd() { return Ppd(WORKSHEET_PRINTER_PPD); }

QString PdfWriterPpd() { return Ppd(PDF_WRITER_PPD); }
