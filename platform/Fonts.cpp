// SPDX-License-Identifier: MIT
#include "platform/Fonts.h"

#include "problem/Settings.h"
#include "render/Sheet.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QStringList>

#include <algorithm>
#include <map>
#include <tuple>

// Finds installed faces for the Windows face names, checks that they have the characters needed,
// and converts text cell heights to pixel sizes. The substitutions registered here live in Qt's
// own table, which InstalledFace reads back and Qt's font matching consults, so they must be in
// place before the other functions are used.
void InstallFaceSubstitutions() {
    QFont::insertSubstitutions(QString::fromStdString(GothicFace), {"IPAGothic", "Noto Sans CJK JP"});
    QFont::insertSubstitutions(QString::fromStdString(MinchoFace), {"IPAMincho", "Noto Serif CJK JP"});
    QFont::insertSubstitutions(WindowFace, {"IPAPGothic", "Noto Sans CJK JP"});
}

// The outer loop runs over the substitutes, so their order decides and not the database's: with
// both IPAGothic and Noto Sans CJK JP installed, the first is returned. The result has the
// database's spelling.
QString InstalledFace(const QString& name) {
    const QStringList installed = QFontDatabase::families();
    // Qt keeps substitutes in lower case.
    for (const QString& face : QFont::substitutes(name))
        for (const QString& family : installed)
            if (family.compare(face, Qt::CaseInsensitive) == 0)
                return family;
    return name;
}

QStringList FacesLacking(const QStringList& faces, const QString& text) {
    // Whole code points, so that a character outside the 16-bit range is looked up once and not as
    // two surrogates.
    const QList<uint> characters = text.toUcs4();
    QStringList lacking;
    for (const QString& face : faces) {
        // Qt's own fallbacks count: a character any installed face has is drawn.
        const QFontMetrics metrics{QFont(face)};
        if (!std::all_of(characters.begin(), characters.end(), [&](uint c) { return metrics.inFontUcs4(c); }))
            lacking.append(face);
    }
    return lacking;
}

QStringList LackingPageFaces() {
    // The sentence comes from freshly made settings; one changed since then is not part of this
    // check.
    return FacesLacking({QString::fromStdString(GothicFace), QString::fromStdString(MinchoFace)},
                        QString::fromStdString(SheetCharacters()) +
                            QString::fromStdString(WorksheetSettings().QstSentence));
}

int PixelSizeForCellHeight(const QFont& face, int cellHeight, QPaintDevice* device) {
    if (cellHeight <= 1)
        return 1;
    using Key = std::tuple<QString, int, int, int>;
    // Entries stay for the rest of the run, so a size measured before the substitutions were
    // installed would be kept. The key holds the device's resolution, not its address; no device
    // counts as 0 by 0.
    static std::map<Key, int> known;
    const Key key{face.family(), cellHeight, device ? device->logicalDpiX() : 0,
                  device ? device->logicalDpiY() : 0};
    if (const auto it = known.find(key); it != known.end())
        return it->second;

    const auto cellAt = [&](int pixelSize) {
        QFont font(face);
        font.setPixelSize(pixelSize);
        return QFontMetrics(font, device).height();
    };
    // Cell heights grow in proportion to the size: start from the proportion, then settle.
    int size = std::max(1, cellHeight * 100 / std::max(1, cellAt(100)));
    // The estimate can miss on either side, so it is first lowered until the cell fits, then
    // raised while the next size still fits. For a height of 50 and a cell of 117 at 100 pixels,
    // the search starts at 5000 / 117 = 42.
    while (size > 1 && cellAt(size) > cellHeight)
        --size;
    while (cellAt(size + 1) <= cellHeight)
        ++size;
    known.emplace(key, size);
    return size;
}
