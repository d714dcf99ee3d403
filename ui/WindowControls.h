// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Gives window the caption, font and every control of WindowControls(), named, in their places, faces
// and tab order. The window finds them by name.
void CreateWindowControls(QWidget& window);
