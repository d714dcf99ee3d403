// SPDX-License-Identifier: MIT
#include "tests/PrivateCups.h"
#include "tests/QStringPrinter.h"
#include "tests/RunAsNobody.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// One scheduler for each suite, made before anything asks CUPS; the tests skip where none can run.
class PrintScheduler : public testing::Test {
protected:
    // GoogleTest calls this once for each suite, those of the derived fixtures included. Where no
    // scheduler can run, cups stays null and SetUp() skips.
    static void SetUpTestSuite() {
        if (PrivateCups::Unavailable().empty())
            cups = std::make_unique<PrivateCups>();
    }
    // Has to destroy the scheduler before the next suite makes its own, since one process can have
    // one at a time.
    static void TearDownTestSuite() { cups.reset(); }
    void SetUp() override {
        if (!cups)
            GTEST_SKIP() << PrivateCups::Unavailable();
        // Gives each test a running scheduler without queues or jobs, even after a test that left
        // it stopped. The counts passed to KeptJobs() rely on this, as they are of all kept jobs.
        cups->Reset();
    }

    static inline std::unique_ptr<PrivateCups> cups;
};

// A file that cannot be opened reads as empty, so a kept document that is missing shows as a
// difference from the client's.
QByteArray Contents(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A one-page PDF of Qt's making, as the program sends them.
QString WritePdf(const QString& path) {
    QPdfWriter pdf(path);
    // Declared after the writer and so destroyed before it, which ends the painting and completes
    // the PDF; the file is whole when the caller gets its path.
    QPainter painter(&pdf);
    painter.drawText(QPointF(100, 100), "つぎの計算をしましょう。");
    return path;
}

// The user nobody, with or without more privileges. Without them the run folder, which only root
// can enter, already stops it; with them it gets as far as the scheduler, which has to refuse by
// itself.
struct Intruder {
    std::string name;
    QStringList privileges; // for setpriv, beyond the user
    bool reachesTheScheduler;
    friend void PrintTo(const Intruder& intruder, std::ostream* os) { *os << intruder.name; }
};

class OtherUsers : public PrintScheduler, public testing::WithParamInterface<Intruder> {};

// Tries each change as nobody, then asks as root whether everything is as it was.
TEST_P(OtherUsers, CannotAddChangeOrRemoveQueues) {
    const Intruder& intruder = GetParam();
    cups->AddKeepingQueue("keep");
    // lpstat -r does no more than tell whether a scheduler answers, so it shows how far this
    // intruder gets before anything is tried.
    const QString answer = RunAsNobody({"lpstat", "-r"}, intruder.privileges).output;
    // Without the capability this case would only repeat the plain one, so it is skipped rather
    // than passed.
    if (intruder.reachesTheScheduler && !answer.contains("scheduler is running"))
        GTEST_SKIP() << "nobody cannot be given CAP_DAC_OVERRIDE here: " << answer.toStdString();
    EXPECT_EQ(answer.contains("scheduler is running"), intruder.reachesTheScheduler) << answer.toStdString();

    QTemporaryDir outside;
    // One attempt each at adding a queue, changing its device and its options, removing it, making
    // it the default, disabling it and having it reject jobs; the last passes the scheduler by and
    // runs the backend directly, aimed at another folder.
    const QStringList attempts[] = {
        {"lpadmin", "-p", "evil", "-E", "-v", "keep:" + cups->KeptFolder(), "-m", "raw"},
        {"lpadmin", "-p", "keep", "-v", "keep:/tmp"},
        {"lpadmin", "-p", "keep", "-o", "media-default=iso_a3_297x420mm"},
        {"lpadmin", "-x", "keep"},
        {"lpadmin", "-d", "keep"},
        {"cupsdisable", "keep"},
        {"cupsreject", "keep"},
        {"env", "DEVICE_URI=keep:" + outside.path(), cups->Backend(), "1", "nobody", "t", "1", "",
         WORKSHEET_PRINTER_PPD}};
    for (const QStringList& attempt : attempts) {
        const Outcome outcome = RunAsNobody(attempt, intruder.privileges);
        EXPECT_NE(outcome.exitCode, 0)
            << attempt.join(' ').toStdString() << ": " << outcome.output.toStdString();
    }
    // A failed command may still have changed something, so the scheduler itself is asked. The
    // whole output is compared: one line for "keep" with its first device rules out both the added
    // queue and the changed device.
    EXPECT_EQ(cups->Run("lpstat", {"-v"}), "device for keep: keep:" + cups->KeptFolder() + "\n");
    EXPECT_EQ(cups->Run("lpstat", {"-d"}), "no system default destination\n");
    EXPECT_TRUE(cups->Run("lpstat", {"-p", "keep"}).contains("enabled"));
    EXPECT_TRUE(cups->Run("lpstat", {"-a", "keep"}).contains("accepting requests"));
    EXPECT_FALSE(cups->Run("lpoptions", {"-p", "keep"}).contains("iso_a3"));
    // The backend run directly must not have left a document here.
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

// The capability passes over file permissions. It is given in both sets because one that is not
// inheritable cannot be ambient, and an ambient one is what an ordinary program keeps when a user
// other than root executes it.
INSTANTIATE_TEST_SUITE_P(PrintScheduler, OtherUsers,
                         testing::Values(Intruder{"Nobody", {}, false},
                                         // Past the folder's permissions, the scheduler's own policy refuses.
                                         Intruder{
                                             "NobodyAllowedIntoEveryFolder",
                                             {"--inh-caps=+dac_override", "--ambient-caps=+dac_override"},
                                             true}),
                         [](const auto& info) { return info.param.name; });

// The stalling proxy passes root's clients alone: anyone else who reaches its socket is let go unanswered.
TEST_P(OtherUsers, CannotGetPastTheStallingProxy) {
    const Intruder& intruder = GetParam();
    cups->AddKeepingQueue("keep");
    const QString device = "device for keep: keep:" + cups->KeptFolder() + "\n";
    // Asked while the scheduler itself still holds the socket: an intruder that sees the queue now
    // and not later was stopped by the proxy, not by the folder.
    const bool reached = RunAsNobody({"lpstat", "-v"}, intruder.privileges).output.contains(device);
    if (intruder.reachesTheScheduler && !reached)
        GTEST_SKIP() << "nobody cannot be given CAP_DAC_OVERRIDE here";
    EXPECT_EQ(reached, intruder.reachesTheScheduler);
    // No document is sent in this test, so the stall itself does not come about; the proxy merely
    // stands in front and passes root's requests on.
    cups->StallDocument(1, PrivateCups::Stall::Request);
    EXPECT_EQ(cups->Run("lpstat", {"-v"}), device) << "root is let through";
    const QString answer = RunAsNobody({"lpstat", "-v"}, intruder.privileges).output;
    EXPECT_FALSE(answer.contains(device)) << answer.toStdString();
    // Takes the proxy away again, so that the socket is the scheduler's own.
    cups->Start();
}

// The backend run as the scheduler runs it, as root; KEPT and OUTSIDE in the device URI and the job id
// stand for its folder and a folder of root's elsewhere, which holds a file of root's.
struct BackendRun {
    std::string name;
    QString uri, job;
    QStringList links; // names in the backend's folder planted as links to the file elsewhere
    // Whether the backend must succeed and keep the document; otherwise it must fail and leave
    // everything elsewhere untouched.
    bool keeps;
    friend void PrintTo(const BackendRun& run, std::ostream* os) { *os << run.name; }
};

class KeepingBackend : public PrintScheduler, public testing::WithParamInterface<BackendRun> {};

// Runs the backend without the scheduler, so that it can be given device URIs and job ids of the
// test's choosing.
TEST_P(KeepingBackend, WritesIntoItsOwnFolderOnly) {
    const BackendRun& run = GetParam();
    QTemporaryDir work, outside;
    const QString target = outside.filePath("target");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // With some text in it, emptying the file through a link would show as much as writing over
    // it.
    file.write("root's own\n");
    file.close();
    // Puts in the real folders, which are not known when the parameters are made. With the folders
    // /tmp/r/kept and /tmp/o, "keep:KEPT/../../..OUTSIDE" becomes
    // "keep:/tmp/r/kept/../../../tmp/o", which begins with the kept folder and yet leads to
    // /tmp/o.
    const auto place = [&](QString text) {
        return text.replace("KEPT", cups->KeptFolder()).replace("OUTSIDE", outside.path());
    };
    for (const QString& link : run.links)
        ASSERT_TRUE(QFile::link(target, cups->KeptFolder() + "/" + link));
    const QString document = WritePdf(work.filePath("document.pdf"));

    QProcess backend;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A CUPS backend gets its device and the queue's name from the environment, not from its
    // arguments.
    environment.insert("DEVICE_URI", place(run.uri));
    environment.insert("PRINTER", "keep");
    backend.setProcessEnvironment(environment);
    // The arguments in the order CUPS gives them to a backend: job id, user, title, copies,
    // options and the file to print.
    backend.start(cups->Backend(), {place(run.job), "root", "題", "1", "", document});
    ASSERT_TRUE(backend.waitForFinished(10000));
    EXPECT_EQ(backend.exitCode() == 0, run.keeps) << backend.readAllStandardError().toStdString();

    // Hidden and special files are listed too, so that anything written beside the target shows,
    // under whatever name.
    EXPECT_EQ(
        QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
        QStringList{"target"});
    EXPECT_EQ(Contents(target), "root's own\n");
    // The backend must refuse the planted link and leave it in place, neither following it nor
    // putting a file of its own there.
    for (const QString& link : run.links)
        EXPECT_EQ(QFile::symLinkTarget(cups->KeptFolder() + "/" + link), target);
    if (run.keeps) {
        // The document is named after the job id, which is 7 in the case that keeps one.
        EXPECT_EQ(Contents(cups->KeptFolder() + "/7.pdf"), Contents(document));
    }
}

INSTANTIATE_TEST_SUITE_P(
    PrintScheduler, KeepingBackend,
    testing::Values(BackendRun{"ItsOwnFolder", "keep:KEPT", "7", {}, true},
                    BackendRun{"AnotherFolder", "keep:OUTSIDE", "7", {}, false},
                    BackendRun{"ClimbingOutOfItsFolder", "keep:KEPT/../../..OUTSIDE", "7", {}, false},
                    BackendRun{"JobIdClimbingOut", "keep:KEPT", "../../..OUTSIDE/7", {}, false},
                    BackendRun{"LinkAsTheDocument", "keep:KEPT", "7", {"7.pdf"}, false},
                    BackendRun{"LinkAsTheDocumentBeingWritten", "keep:KEPT", "7", {"7.pdf.part"}, false},
                    BackendRun{"LinkAsTheJobsParticulars", "keep:KEPT", "7", {"7.job"}, false},
                    BackendRun{"LinkAsTheParticularsBeingWritten", "keep:KEPT", "7", {"7.job.part"}, false}),
    [](const auto& info) { return info.param.name; });

// The same document and the same job options go through each kind, so a raw queue and one with a
// driver file are held to the same results.
struct QueueKind {
    std::string name;
    // Gets the scheduler as an argument because it does not exist yet when the parameters are
    // made.
    std::function<void(PrivateCups&)> add; // adds queue "q"
    QMap<QString, QString> defaults;       // options the queue gives every job
    friend void PrintTo(const QueueKind& kind, std::ostream* os) { *os << kind.name; }
};

class Queues : public PrintScheduler, public testing::WithParamInterface<QueueKind> {};

TEST_P(Queues, KeepTheClientsDocumentByteForByteWithTheJobsParticulars) {
    GetParam().add(*cups);
    QTemporaryDir work;
    const QString document = WritePdf(work.filePath("document.pdf"));
    // No shell takes part, so the inner double quotes reach lp, whose option parsing removes them.
    // The apostrophe and the blanks must then survive being handed to the backend in a single
    // options argument.
    cups->Run("lp", {"-d", "q", "-n", "2", "-t", "二つの 語", "-o", "note=\"it's two words\"", "-o",
                     "fit-to-page", document});
    // lp returns once the job is accepted, before it is printed, so the test has to wait for the
    // backend here.
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(Contents(jobs[0].pdf), Contents(document));
    EXPECT_EQ(jobs[0].title, "二つの 語");
    EXPECT_EQ(jobs[0].queue, "q");
    EXPECT_EQ(jobs[0].copies, 2);
    EXPECT_EQ(jobs[0].options.value("note"), "it's two words");
    EXPECT_TRUE(jobs[0].options.contains("fit-to-page"));
    EXPECT_EQ(jobs[0].options.value("fit-to-page"), "true");
    // The client set none of these, so they can only have come from the queue.
    for (const auto& [name, value] : GetParam().defaults.asKeyValueRange())
        EXPECT_EQ(jobs[0].options.value(name), value) << name.toStdString();
}

// A queue's "media-default=..." reaches its jobs as "media=...", without the suffix. With the
// driver file the one setting shows twice: as media and as the PPD's own PageSize, A5.
INSTANTIATE_TEST_SUITE_P(
    PrintScheduler, Queues,
    testing::Values(QueueKind{"Raw",
                              [](PrivateCups& cups) {
                                  cups.AddKeepingQueue("q", {"media-default=na_letter_8.5x11in",
                                                             "orientation-requested-default=4"});
                              },
                              {{"media", "na_letter_8.5x11in"}, {"orientation-requested", "4"}}},
                    QueueKind{"WithTheWorksheetPrinterPpd",
                              [](PrivateCups& cups) {
                                  cups.AddDriverQueue("q", WorksheetPrinterPpd(),
                                                      {"media-default=iso_a5_148x210mm"});
                              },
                              {{"media", "iso_a5_148x210mm"}, {"PageSize", "A5"}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PrintScheduler, WorksheetPrinterPpdConformsAndHasTheDefaultsTestsReplace) {
    QProcess check;
    // With -W all, cupstestppd reports failures in its warning categories as warnings, so a
    // non-zero exit stands for what remains an error.
    check.start("cupstestppd", {"-W", "all", WORKSHEET_PRINTER_PPD});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    const QString ppd = WorksheetPrinterPpd();
    // The line breaks around each text make it match a whole line: one that goes on after "A4", or
    // is indented, would not do, as tests replace these very lines.
    for (const char* line :
         {"*cupsFilter: \"application/pdf 0 -\"", "*DefaultPageSize: A4", "*DefaultPageRegion: A4",
          "*DefaultImageableArea: A4", "*DefaultPaperDimension: A4", "*DefaultResolution: 600dpi",
          "*DefaultColorModel: RGB", "*DefaultDuplex: None"})
        EXPECT_TRUE(ppd.contains(QString("\n%1\n").arg(line))) << line;
    // One such line would make CUPS pass over the *cupsFilter line checked above.
    EXPECT_FALSE(ppd.contains("*cupsFilter2"));
}

// What the PDF writer's driver file is for: set to Letter, its queue's media-default is empty, and only
// media-col-default tells the paper, by its size.
TEST_F(PrintScheduler, PdfWriterSetToLetterTellsItsPaperBySizeAlone) {
    QProcess check;
    check.start("cupstestppd", {"-W", "all", PDF_WRITER_PPD});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();

    cups->AddDriverQueue("q", PdfWriterPpd(), {"PageSize=Letter"});
    QTemporaryDir work;
    QFile request(work.filePath("request.test"));
    ASSERT_TRUE(request.open(QIODevice::WriteOnly));
    // A request in ipptool's own format; ipptool puts the address from its command line in place
    // of $uri. IPP wants the charset first and the language second.
    request.write(
        "{\nOPERATION Get-Printer-Attributes\nGROUP operation-attributes-tag\n"
        "ATTR charset attributes-charset utf-8\nATTR naturalLanguage attributes-natural-language en\n"
        "ATTR uri printer-uri $uri\nATTR keyword requested-attributes media-default,media-col-default\n}\n");
    // Writes out what is still buffered, since another process reads the file next.
    request.close();
    const QString uri = "ipp://" + QUrl::toPercentEncoding(qgetenv("CUPS_SERVER")) + "/printers/q";
    // -t asks for a test report and -v for the attributes in it, which the checks below look for.
    const QString said = cups->Run("ipptool", {"-tv", uri, request.fileName()});
    EXPECT_TRUE(said.contains("media-default (keyword) = \n")) << said.toStdString();
    // IPP gives sizes in hundredths of a millimetre, 2540 to the inch: 8.5 inches are 21590 and 11
    // inches 27940.
    EXPECT_TRUE(
        said.contains("media-col-default (collection) = {media-size={x-dimension=21590 y-dimension=27940}"))
        << said.toStdString();
}

TEST_F(PrintScheduler, KeptJobsComeInJobOrder) {
    cups->AddKeepingQueue("keep");
    QTemporaryDir work;
    const QString document = WritePdf(work.filePath("document.pdf"));
    QStringList titles;
    // Counted from 1, eleven jobs reach two digits, where sorting by text instead of number would
    // put 10 and 11 before 2.
    for (int job = 1; job <= 11; ++job) {
        titles << QString::number(job);
        cups->Run("lp", {"-d", "keep", "-t", titles.last(), document});
    }
    QStringList kept;
    for (const PrivateCups::KeptJob& job : cups->KeptJobs(11))
        kept << job.title;
    EXPECT_EQ(kept, titles);
}

struct Outage {
    std::string name;
    // A pointer to the member, as the scheduler it is called on does not exist yet when the
    // parameters are made.
    void (PrivateCups::*cause)();
    // Whether a client can still connect during the outage, to wait for an answer that does not
    // come.
    bool connects;
    friend void PrintTo(const Outage& outage, std::ostream* os) { *os << outage.name; }
};

class Outages : public PrintScheduler, public testing::WithParamInterface<Outage> {};

// Speaks to the socket directly, not through CUPS, to tell a connection that is refused from one
// that is accepted and left unanswered.
TEST_P(Outages, EndWithStartAndTheQueuesAsTheyWere) {
    cups->AddKeepingQueue("keep", {"media-default=iso_a5_148x210mm"});
    (*cups.*GetParam().cause)();

    const QByteArray path = qgetenv("CUPS_SERVER");
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Less than, not equal: the address was zeroed, so a shorter path leaves a zero byte after it
    // to end it.
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    const bool connected = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    EXPECT_EQ(connected, GetParam().connects);
    pollfd answer = {client, POLLIN, 0};
    if (connected) {
        const char request[] = "POST / HTTP/1.1\r\nHost: localhost\r\nContent-Length: 0\r\n\r\n";
        // The array's last byte is the zero that ends the string and is not part of the request.
        EXPECT_EQ(write(client, request, sizeof request - 1), ssize_t(sizeof request - 1));
        // poll() gives 0 when its second passes with neither data nor a closed connection.
        EXPECT_EQ(poll(&answer, 1, 1000), 0) << "answered";
    }

    cups->Start();
    if (connected) {
        // poll() gives 1 as soon as the socket is ready, and a connection closed at the other end
        // counts as ready. So a client caught by the silence learns of its end instead of waiting
        // on.
        EXPECT_EQ(poll(&answer, 1, 1000), 1) << "the waiting client is not let go";
    }
    close(client);
    QTemporaryDir work;
    // The queue was not added again: that this job prints, and with the queue's own paper, shows
    // that the queue and its options outlived the outage.
    cups->Run("lp", {"-d", "keep", WritePdf(work.filePath("document.pdf"))});
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].options.value("media"), "iso_a5_148x210mm");
}

INSTANTIATE_TEST_SUITE_P(PrintScheduler, Outages,
                         testing::Values(Outage{"Stopped", &PrivateCups::Stop, false},
                                         Outage{"Silenced", &PrivateCups::Silence, true}),
                         [](const auto& info) { return info.param.name; });

} // namespace
