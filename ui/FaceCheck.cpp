// SPDX-License-Identifier: MIT
#include "ui/FaceCheck.h"

#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "render/Sheet.h"
#include "ui/WorksheetSettings.h"

QStringList LackingFaces() {
    return FacesLacking({QString::fromStdString(GothicFace), QString::fromStdString(MinchoFace)},
                        QString::fromStdString(SheetCharacters()) + QString::fromUtf8(DefaultQstSentence));
}

void WarnOfLackingFaces(QWidget* window) {
    const QStringList lacking = LackingFaces();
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
