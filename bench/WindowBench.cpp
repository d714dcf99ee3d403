// SPDX-License-Identifier: MIT
#include "tests/PrivateCups.h"
#include "tests/RandomSettings.h"
#include "ui/Application.h"
#include "ui/Fmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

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

// From starting the program to its window mapped on an X server, and its memory at that moment.
void StartToWindowShown(benchmark::State& state) {
    QProcess xvfb;
    xvfb.start("Xvfb", {":97", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    xcb_connection_t* x = nullptr;
    for (int i = 0; i < 100; ++i) {
        x = xcb_connect(":97", nullptr);
        if (!xcb_connection_has_error(x))
            break;
        xcb_disconnect(x);
        x = nullptr;
        QThread::msleep(50);
    }
    if (!x) {
        state.SkipWithError("no X server");
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", ":97");
    environment.remove("QT_QPA_PLATFORM");
    long maxKiB = 0;
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        program.start(PROGRAM_PATH);
        bool mapped = false;
        while (!mapped && clock.elapsed() < 10000) {
            xcb_generic_event_t* event = xcb_poll_for_event(x);
            if (!event) {
                QThread::usleep(200);
                continue;
            }
            mapped = (event->response_type & ~0x80) == XCB_MAP_NOTIFY;
            free(event);
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        maxKiB = std::max(maxKiB, ResidentKiB(program.processId()));
        program.kill();
        program.waitForFinished();
        if (!mapped)
            state.SkipWithError("the window did not come up");
    }
    state.counters["max_rss_MB"] = maxKiB / 1024.0;
    xcb_disconnect(x);
    xvfb.terminate();
    xvfb.waitForFinished();
}
BENCHMARK(StartToWindowShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrivateCups scheduler;
    cups = &scheduler;
    QApplication app(argc, argv);
    InitializeApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
