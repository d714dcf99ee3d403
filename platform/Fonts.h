// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QStringList>

class QPaintDevice;

// The face the window's controls ask for; the page's are GothicFace and MinchoFace.
inline const QString WindowFace = QStringLiteral("ＭＳ Ｐゴシック");

// Maps the Windows face names that pages and the window ask for to the installed Japanese faces
// drawn to their metrics (IPA), with Noto CJK next. Call once, before any font is used.
void InstallFaceSubstitutions();

// The installed face that name stands for: the first of its substitutes the font database holds, else
// name itself. Qt looks for a face by the name asked for before it tries the substitutes, at the cost of
// a font configuration search for each script; an installed face's own name spares that search.
QString InstalledFace(const QString& name);

// The faces a page asks for that no installed face can stand in for with every character it draws:
// its own texts and the instruction sentence a new window offers.
QStringList LackingPageFaces();

// Those of faces (named as a page asks for them) that no installed face can stand in for with every
// character of text: what they draw would show as boxes.
QStringList FacesLacking(const QStringList& faces, const QString& text);

// The largest pixel size of face whose text cell (ascent plus descent) on device is at most
// cellHeight; 1 when even that is taller. Results are remembered per face, height and resolution.
int PixelSizeForCellHeight(const QFont& face, int cellHeight, QPaintDevice* device);
