// SPDX-License-Identifier: MIT
#include "bench/BareWindow.h"
#include "bench/PrivateX.h"
#include "platform/RuntimeFolder.h"
#include "print/Printer.h"
#include "tests/PrivateCups.h"
#include "tests/RandomSettings.h"
#include "ui/Application.h"
#include "ui/ClassSetDialog.h"
#include "ui/Fmain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Started before anything asks CUPS for its server.
PrivateCups* cups = nullptr;

QPushButton* Button(TForm1& form, const char* name) { return form.findChild<QPushButton*>(name); }

// From the click on プレビュー to the preview box painted: build, answers and page.
void PreviewClick(benchmark::State& state) {
    TForm1 form;
    form.show();
    QApplication::processEvents();
    QPushButton* preview = Button(form, "btnPreview");
    for (auto _ : state)
        preview->click();
}
BENCHMARK(PreviewClick)->Unit(benchmark::kMillisecond);

// From the click on 印刷 to the job handed to CUPS, on a raw queue of a private scheduler.
void PrintClick(benchmark::State& state) {
    cups->Reset();
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    TForm1 form;
    form.show();
    Button(form, "btnPreview")->click();
    QPushButton* print = Button(form, "btnPrint");
    for (auto _ : state)
        print->click();
}
BENCHMARK(PrintClick)->Unit(benchmark::kMillisecond)->Iterations(40);

// Answers each file dialog with the next of files, and closes any message box, telling it.
class DialogAnswers : public QObject {
public:
    explicit DialogAnswers(QStringList files) : files(std::move(files)) { qApp->installEventFilter(this); }
    bool boxSeen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        if (auto* dialog = qobject_cast<QFileDialog*>(watched))
            QTimer::singleShot(0, this, [this, dialog] {
                dialog->selectFile(files.takeFirst());
                static_cast<QDialog*>(dialog)->accept();
            });
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            boxSeen = true;
            QTimer::singleShot(0, box, &QDialog::reject);
        }
        return false;
    }

private:
    QStringList files;
};

// Records the longest time a widget went without painting, while asked to repaint every 10 ms as a desktop
// asks when a window moves over it.
class PaintGaps : public QObject {
public:
    explicit PaintGaps(QWidget& widget) : widget(widget) {
        widget.installEventFilter(this);
        QObject::connect(&damage, &QTimer::timeout, &widget, [&widget] { widget.update(); });
    }
    void Start() {
        damage.start(10);
        sincePaint.start();
    }
    void Stop() {
        damage.stop();
        longestMs = std::max(longestMs, sincePaint.nsecsElapsed() / 1e6);
    }
    double longestMs = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && damage.isActive()) {
            longestMs = std::max(longestMs, sincePaint.nsecsElapsed() / 1e6);
            sincePaint.restart();
        }
        return false;
    }

private:
    QWidget& widget;
    QTimer damage;
    QElapsedTimer sincePaint;
};

// From 作成 in 人数分印刷 to a class set of 30 named sheets and their answer sheets (60 pages) handed to CUPS
// as one job, on a raw queue of a private scheduler, or written into a PDF file; and the longest the window
// behind the dialog went without painting meanwhile.
void ClassSetOk(benchmark::State& state) {
    const bool toFile = state.range(0) != 0;
    cups->Reset();
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    QTemporaryDir folder;
    QFile names(folder.filePath("class.txt"));
    names.open(QIODevice::WriteOnly);
    for (int pupil = 1; pupil <= 30; ++pupil)
        names.write("出席番号" + QByteArray::number(pupil) + " 山田　花子\n");
    names.close();
    DialogAnswers answers({names.fileName(), folder.filePath("class.pdf")});

    TForm1 form;
    form.show();
    Printer printer;
    ClassSetDialog dialog(&form, printer, WorksheetSettings());
    dialog.show();
    dialog.findChild<QPushButton*>("chooseNames")->click();
    if (toFile)
        dialog.findChild<QPushButton*>("choosePdf")->click();
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QApplication::processEvents();
    PaintGaps gaps(form);
    for (auto _ : state) {
        dialog.setResult(QDialog::Rejected);
        gaps.Start();
        ok->click();
        gaps.Stop();
        if (dialog.result() != QDialog::Accepted || answers.boxSeen) {
            state.SkipWithError("the class set was refused");
            break;
        }
    }
    state.counters["pages"] = 60;
    state.counters["longest_paint_gap_ms"] = gaps.longestMs;
}
BENCHMARK(ClassSetOk)->ArgName("to_file")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

long ResidentKiB(qint64 pid);

// A thousand previews and repaints with random settings, shortfalls and bad fields among them: the
// growth of resident memory after the first two hundred.
void Soak(benchmark::State& state) {
    TForm1 form;
    form.show();
    LcgRandom pick(4242);
    // Every box the previews raise is closed as soon as its loop runs.
    QObject closer;
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, &closer, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    boxes.start(0);
    long settledKiB = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            if (i == 200)
                settledKiB = ResidentKiB(QCoreApplication::applicationPid());
            RandomSettings(form, pick);
            Button(form, "btnPreview")->click();
            form.findChild<QWidget*>("PaintBox1")->repaint();
        }
    }
    state.counters["rss_growth_MB"] = (ResidentKiB(QCoreApplication::applicationPid()) - settledKiB) / 1024.0;
}
BENCHMARK(Soak)->Unit(benchmark::kMillisecond)->Iterations(1);

long ResidentKiB(qint64 pid) {
    QFile status(QString("/proc/%1/status").arg(pid));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Nanoseconds the process has run on a processor.
qint64 RunNs(qint64 pid) {
    QFile schedstat(QString("/proc/%1/schedstat").arg(pid));
    schedstat.open(QIODevice::ReadOnly);
    return schedstat.readAll().split(' ').first().toLongLong();
}

struct Start {
    double ms = 0;    // from the start to the window mapped
    double cpuMs = 0; // of those, on a processor: what the load of the machine changes least
    double rssMB = 0; // once the start-up work is done
};

// Starts program on x and ends it again; nothing if its window did not come up.
std::optional<Start> MeasureStart(PrivateX& x, const QString& program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", x.Display());
    environment.remove("QT_QPA_PLATFORM");
    QProcess process;
    EndWithThisProcess(process);
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program);
    const xcb_window_t window = x.WaitForMap(10000);
    Start start{clock.nsecsElapsed() / 1e6, RunNs(process.processId()) / 1e6};
    // Done when it has run for less than a millisecond over the last 100.
    for (qint64 ran = -1, now = RunNs(process.processId()); now - ran > 1000000 && clock.elapsed() < 5000;
         now = RunNs(process.processId())) {
        ran = now;
        QThread::msleep(100);
    }
    start.rssMB = ResidentKiB(process.processId()) / 1024.0;
    process.kill();
    process.waitForFinished();
    if (window == XCB_WINDOW_NONE || !x.WaitForDestroy(window, 5000))
        return std::nullopt;
    return start;
}

// The program and the bare window with its controls, started by turns on an X server of their own: from
// the start to the window mapped, the processor time of that, and resident memory once started. Medians
// over the rounds; the time ratios are medians of each round's program/bare, whose two starts met much the
// same load of the machine.
void StartToWindowShown(benchmark::State& state) {
    PrivateX x;
    if (x.Display().isEmpty()) {
        state.SkipWithError("no X server");
        return;
    }
    // Once each unmeasured: the libraries and fonts come into the page cache.
    MeasureStart(x, PROGRAM_PATH);
    MeasureStart(x, BARE_WINDOW_PATH);
    std::vector<double> programMs, bareMs, ratios, cpuRatios, programMB, bareMB;
    for (auto _ : state) {
        std::optional<Start> program, bare;
        if (programMs.size() % 2 == 0) {
            program = MeasureStart(x, PROGRAM_PATH);
            bare = MeasureStart(x, BARE_WINDOW_PATH);
        } else {
            bare = MeasureStart(x, BARE_WINDOW_PATH);
            program = MeasureStart(x, PROGRAM_PATH);
        }
        if (!program || !bare) {
            state.SkipWithError("a window did not come up");
            return;
        }
        state.SetIterationTime(program->ms / 1e3);
        programMs.push_back(program->ms);
        bareMs.push_back(bare->ms);
        ratios.push_back(program->ms / bare->ms);
        cpuRatios.push_back(program->cpuMs / bare->cpuMs);
        programMB.push_back(program->rssMB);
        bareMB.push_back(bare->rssMB);
    }
    state.counters["program_ms"] = Median(programMs);
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["time_ratio"] = Median(ratios);
    state.counters["cpu_ratio"] = Median(cpuRatios);
    state.counters["program_MB"] = Median(programMB);
    state.counters["bare_MB"] = Median(bareMB);
    state.counters["memory_ratio"] = Median(programMB) / Median(bareMB);
}
BENCHMARK(StartToWindowShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(25);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureRuntimeFolder();
    PrivateCups scheduler;
    cups = &scheduler;
    QApplication app(argc, argv);
    InitializeApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
