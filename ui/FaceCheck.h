// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// When faces lack, says so in a warning box that names them and the packages that bring them.
void WarnOfLackingFaces(QWidget* window);

// WarnOfLackingFaces once window has been painted for the first time: the check loads a face for every
// character of the page, which the window's first picture does not need.
void WarnOfLackingFacesOncePainted(QWidget* window);
