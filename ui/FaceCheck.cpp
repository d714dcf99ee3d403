// SPDX-License-Identifier: MIT
#include "ui/FaceCheck.h"

#include "platform/Dialogs.h"
#include "platform/Fonts.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

// Warns the user when faces for the page's Japanese text are lacking, naming them with the command
// that installs packages. The check runs at once or after the window's first paint; for the
// latter, an event filter queues the warning and removes itself, so one paint triggers one check.
void WarnOfLackingFaces(QWidget* window) {
    const QStringList lacking = LackingPageFaces();
    if (lacking.isEmpty())
        return;
    // Said in English as well: without a Japanese face, only Latin letters show.
    ShowWarningBox(window, QStringLiteral("問題用紙の文字を表示できる日本語フォントがありません（%1）。\n"
                                          "このままでは、プレビューと印刷の文字が四角になります。\n"
                                          "次のパッケージをインストールしてください。\n\n"
                                          "No installed font can draw the Japanese text of the worksheet.\n"
                                          "Please install these packages:\n\n"
                                          "sudo apt install fonts-ipafont-gothic fonts-ipafont-mincho")
                               .arg(lacking.join(QStringLiteral("、"))));
}

namespace {

class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(QWidget* window) : QObject(window), window(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            window->removeEventFilter(this);
            // Queued: the painted picture reaches the screen before the check begins.
            QTimer::singleShot(0, window, [window = window] { WarnOfLackingFaces(window); });
            // Deferred, as this handler is still running. The queued call has its own copy of the
            // window pointer, so it doesn't need the watcher.
            deleteLater();
        }
        // The paint event still goes on to the window.
        return false;
    }

private:
    QWidget* window;
};

} // namespace

void WarnOfLackingFacesOncePainted(QWidget* window) { new FirstPaintWatcher(window); }
