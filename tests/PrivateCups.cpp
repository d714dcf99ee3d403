// SPDX-License-Identifier: MIT
#include "tests/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cups/cups.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <stdexcept>

namespace {

const QString FolderPrefix = QStringLiteral("private-cups-");

// When process pid started, in clock ticks after boot: it tells a process from a later one given the
// same id. 0 when no such process is running.
qulonglong StartTime(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command's name, which may hold blanks: the state, ..., the start time (19th).
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 && fields[0] != "Z" ? fields[19].toULongLong() : 0;
}

// Named after the process that makes it, so that a later run can tell when it is left over.
QString NewFolderTemplate() {
    const qint64 pid = getpid();
    return QString("%1/%2%3-%4-XXXXXX")
        .arg(QFileInfo(QDir::tempPath()).canonicalFilePath(), FolderPrefix)
        .arg(pid)
        .arg(StartTime(pid));
}

// Folders of runs whose process is gone. Only root can have made them: anything else with the name is
// not ours to touch.
void RemoveFoldersOfEndedRuns() {
    const QDir temp(QFileInfo(QDir::tempPath()).canonicalFilePath());
    for (const QString& name : temp.entryList({FolderPrefix + "*"}, QDir::Dirs | QDir::NoSymLinks)) {
        const QStringList run = name.mid(FolderPrefix.size()).split('-');
        bool isPid = false, isTime = false;
        const qint64 pid = run.value(0).toLongLong(&isPid);
        const qulonglong started = run.value(1).toULongLong(&isTime);
        struct stat info;
        if (run.size() != 3 || !isPid || !isTime || StartTime(pid) == started ||
            lstat(QFile::encodeName(temp.filePath(name)).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != 0)
            continue;
        QDir(temp.filePath(name)).removeRecursively();
    }
}

// What the handler of SIGTERM and SIGINT removes, set before it can run: it may use no lock and no
// allocation.
struct Leftovers {
    volatile sig_atomic_t owner = 0; // the process whose folder it is; 0: nothing to remove
    // The scheduler as a process descriptor, which no later process can take over as it could a pid.
    volatile sig_atomic_t scheduler = -1;
    char folder[PATH_MAX] = {};
} leftovers;

void RemoveLeftoversAndDie(int signal) {
    // A child between fork and exec has the handler too, and must not take the folder away.
    if (leftovers.owner == getpid()) {
        if (const int scheduler = leftovers.scheduler; scheduler >= 0) {
            syscall(SYS_pidfd_send_signal, scheduler, SIGKILL, nullptr, 0);
            pollfd ended = {scheduler, POLLIN, 0};
            poll(&ended, 1, 5000);
        }
        if (const pid_t rm = _Fork(); rm == 0) {
            execl("/bin/rm", "rm", "-rf", "--one-file-system", "--", leftovers.folder, nullptr);
            _exit(127);
        } else if (rm > 0) {
            waitpid(rm, nullptr, 0);
        }
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void ForgetScheduler() {
    const int scheduler = leftovers.scheduler;
    leftovers.scheduler = -1;
    if (scheduler >= 0)
        close(scheduler);
}

void CatchTerminationSignals() {
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction action = {};
        sigaction(signal, nullptr, &action);
        // A run told to ignore a signal, as a shell's background job is, keeps ignoring it.
        if (action.sa_handler == SIG_IGN)
            continue;
        action.sa_handler = RemoveLeftoversAndDie;
        sigemptyset(&action.sa_mask);
        sigaddset(&action.sa_mask, SIGTERM);
        sigaddset(&action.sa_mask, SIGINT);
        action.sa_flags = 0;
        sigaction(signal, &action, nullptr);
    }
}

void Write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

void MakeFolder(const QString& path, QFile::Permissions permissions, const char* groupName = nullptr) {
    const group* owner = groupName ? getgrnam(groupName) : nullptr;
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, permissions) ||
        (groupName && (!owner || chown(QFile::encodeName(path).constData(), 0, owner->gr_gid) != 0)))
        throw std::runtime_error("cannot make " + path.toStdString());
}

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

// "a=b c='d e' flag" -> {a: "b", c: "d e", flag: ""}: blanks part the options, outside quotes and
// braces; a backslash escapes the character after it.
QMap<QString, QString> ParseOptions(const QString& text) {
    QMap<QString, QString> options;
    QString name, value;
    QString* field = &name;
    QChar quote;
    int braces = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            *field += text[++i];
        } else if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                *field += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '=' && field == &name) {
            field = &value;
        } else if (c.isSpace() && braces == 0) {
            if (!name.isEmpty())
                options.insert(name, value);
            name.clear();
            value.clear();
            field = &name;
        } else {
            braces += c == '{' ? 1 : c == '}' ? -1 : 0;
            *field += c;
        }
    }
    if (!name.isEmpty())
        options.insert(name, value);
    return options;
}

} // namespace

PrivateCups::PrivateCups() : root(NewFolderTemplate()) {
    if (leftovers.owner)
        throw std::logic_error("one PrivateCups at a time");
    RemoveFoldersOfEndedRuns();
    if (!root.isValid())
        throw std::runtime_error("cannot make a folder for the private CUPS scheduler");
    std::strncpy(leftovers.folder, QFile::encodeName(root.path()).constData(), sizeof leftovers.folder - 1);
    leftovers.owner = getpid();
    CatchTerminationSignals();
    try {
        Prepare();
        Start();
    } catch (...) {
        Stop();
        leftovers.owner = 0;
        throw;
    }
}

void PrivateCups::Prepare() {
    // Root's alone, socket included; the scheduler's helpers that run as lp never need to enter it.
    MakeFolder(root.path(), RootOnly);
    for (const char* dir : {"conf", "log", "drivers", "bin", "bin/backend"})
        MakeFolder(Path(dir), ReadableByAll);
    for (const char* dir : {"kept", "home", "home/.cups"})
        MakeFolder(Path(dir), RootOnly);
    for (const char* dir : {"spool", "spool/tmp", "cache", "state"})
        MakeFolder(Path(dir), SharedWithGroup, "lp");

    // The scheduler's programs: the system's, and the keeping backend alone, run as root for its mode.
    for (const char* dir : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"})
        QFile::link(QString("/usr/lib/cups/") + dir, Path("bin/") + dir);
    if (!QFile::copy(KEEPING_BACKEND, Backend()) || !QFile::setPermissions(Backend(), RootOnly))
        throw std::runtime_error("cannot install the keeping backend");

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
                                            .arg(root.path()));

    // libcups reads the home once, when it is first used on a thread: before any client asks anything.
    qputenv("HOME", QFile::encodeName(Path("home")));
    // libcups keeps the server it first read; a run of the tests before this one may have read another.
    qputenv("CUPS_SERVER", QFile::encodeName(Path("cups.sock")));
    cupsSetServer(QFile::encodeName(Path("cups.sock")).constData());
}

PrivateCups::~PrivateCups() {
    Stop();
    leftovers.owner = 0;
}

void PrivateCups::Launch(QProcess& process, const QString& program, const QStringList& arguments) {
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        // Dies with the thread that starts it, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
    });
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
}

void PrivateCups::Start() {
    EndSilence();
    EndStall();
    if (cupsd.state() != QProcess::NotRunning)
        return;
    ForgetScheduler();
    Launch(cupsd, "/usr/sbin/cupsd",
           {"-f", "-c", Path("conf/cupsd.conf"), "-s", Path("conf/cups-files.conf")});
    if (cupsd.waitForStarted())
        leftovers.scheduler = int(syscall(SYS_pidfd_open, pid_t(cupsd.processId()), 0));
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
        if (!cupsd.waitForFinished(10000)) {
            cupsd.kill();
            cupsd.waitForFinished();
        }
    }
    ForgetScheduler();
}

void PrivateCups::Silence() {
    Stop();
    const QByteArray path = QFile::encodeName(Path("cups.sock"));
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        throw std::runtime_error("the socket's path is too long");
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    unlink(path.constData());
    // Connections wait in the listener's queue, where nothing ever reads them.
    silentListener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (silentListener < 0 ||
        bind(silentListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(silentListener, SOMAXCONN) != 0)
        throw std::runtime_error("cannot listen on " + path.toStdString());
}

void PrivateCups::EndSilence() {
    if (silentListener < 0)
        return;
    close(silentListener);
    silentListener = -1;
    unlink(QFile::encodeName(Path("cups.sock")).constData());
}

void PrivateCups::StallDocument(int nth, Stall what) {
    Start();
    const QByteArray socket = QFile::encodeName(Path("cups.sock"));
    const QByteArray scheduler = QFile::encodeName(Path("scheduler.sock"));
    // The scheduler keeps listening on its socket under its new name.
    if (rename(socket.constData(), scheduler.constData()) != 0)
        throw std::runtime_error("cannot move the scheduler's socket aside");
    Launch(proxy, STALLING_PROXY,
           {Path("cups.sock"), Path("scheduler.sock"), QString::number(nth),
            what == Stall::Request ? "request" : "answer"});
    while (!proxy.canReadLine() && proxy.waitForReadyRead(10000)) {
    }
    if (proxy.readLine() != "ready\n") {
        EndStall();
        throw std::runtime_error("the stalling proxy did not start");
    }
}

void PrivateCups::EndStall() {
    const QByteArray scheduler = QFile::encodeName(Path("scheduler.sock"));
    if (proxy.state() == QProcess::NotRunning && access(scheduler.constData(), F_OK) != 0)
        return;
    // Its standard input closed, it removes its socket and ends.
    proxy.closeWriteChannel();
    if (!proxy.waitForFinished(10000)) {
        proxy.kill();
        proxy.waitForFinished();
    }
    const QByteArray socket = QFile::encodeName(Path("cups.sock"));
    unlink(socket.constData());
    rename(scheduler.constData(), socket.constData());
}

void PrivateCups::SetUserOptions(const QString& lpoptions) {
    const QString file = Path("home/.cups/lpoptions");
    if (lpoptions.isEmpty())
        QFile::remove(file);
    else
        Write(file, lpoptions + "\n");
}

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

void PrivateCups::Administer(const QStringList& arguments) {
    QProcess lpadmin;
    lpadmin.start("lpadmin", arguments);
    if (!lpadmin.waitForFinished(30000) || lpadmin.exitStatus() != QProcess::NormalExit ||
        lpadmin.exitCode() != 0)
        throw std::runtime_error("lpadmin " + arguments.join(' ').toStdString() + ": " +
                                 lpadmin.readAllStandardError().toStdString());
}

namespace {

QStringList DefaultsAsArguments(const QStringList& options) {
    QStringList arguments;
    for (const QString& option : options)
        arguments << "-o" << option;
    return arguments;
}

} // namespace

void PrivateCups::AddKeepingQueue(const QString& name, const QStringList& options) {
    Administer(QStringList{"-p", name, "-E", "-v", "keep:" + KeptFolder(), "-m", "raw"} +
               DefaultsAsArguments(options));
}

void PrivateCups::AddDriverQueue(const QString& name, const QString& ppdText, const QStringList& options) {
    const QString ppd = Path("drivers/" + name + ".ppd");
    Write(ppd, ppdText);
    Administer(QStringList{"-p", name, "-E", "-v", "keep:" + KeptFolder(), "-P", ppd} +
               DefaultsAsArguments(options));
}

void PrivateCups::SetDefault(const QString& name) { Administer({"-d", name}); }

void PrivateCups::Reset() {
    Start();
    SetUserOptions({});
    for (const QString& queue : Run("lpstat", {"-e"}).split('\n', Qt::SkipEmptyParts))
        Administer({"-x", queue});
    const QDir kept(KeptFolder());
    for (const QString& file : kept.entryList(QDir::Files | QDir::System | QDir::Hidden))
        QFile::remove(kept.filePath(file));
}

QList<PrivateCups::KeptJob> PrivateCups::KeptJobs(int count) {
    // The backend writes the document last, once the rest is kept.
    const QDir kept(KeptFolder());
    QStringList documents;
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(50)) {
        documents = kept.entryList({"*.pdf"}, QDir::Files);
        if (documents.size() >= count && Run("lpstat", {"-o"}).trimmed().isEmpty())
            break;
    }
    // By job id: QCollator's numeric mode is lost in the C locale.
    const auto job = [](const QString& document) { return QFileInfo(document).completeBaseName().toInt(); };
    std::sort(documents.begin(), documents.end(),
              [&](const QString& a, const QString& b) { return job(a) < job(b); });

    QList<KeptJob> jobs;
    for (const QString& document : documents) {
        QFile said(kept.filePath(QFileInfo(document).completeBaseName() + ".job"));
        said.open(QIODevice::ReadOnly);
        const QList<QByteArray> fields = said.readAll().split('\0');
        jobs.append({kept.filePath(document), QString::fromUtf8(fields.value(0)),
                     QString::fromUtf8(fields.value(1)), fields.value(2).toInt(),
                     ParseOptions(QString::fromUtf8(fields.value(3)))});
    }
    return jobs;
}

namespace {

QString Ppd(const char* path) {
    QFile ppd(path);
    if (!ppd.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + path);
    return QString::fromUtf8(ppd.readAll());
}

} // namespace

QString WorksheetPrinterPpd() { return Ppd(WORKSHEET_PRINTER_PPD); }

QString PdfWriterPpd() { return Ppd(PDF_WRITER_PPD); }
