#pragma once
// Fonts for windows laid out in twips for the Windows faces: MS Sans Serif 8 pt as the
// application font, Times New Roman where a label asks for it. Linux default fonts are
// wider, so the faces used are the installed metric-compatible ones (Liberation, then
// DejaVu), sized in pixels as Windows sizes them at 96 dpi, so that every design text
// fits its control at the design geometry.

#include <QFont>

namespace AppFont {

enum class Face {
    SansSerif, // MS Sans Serif, Arial
    Serif,     // Times New Roman
};

struct Style {
    bool bold = false;
    bool italic = false;
};

QFont font(Face face, double points, Style style = {});

// MS Sans Serif 8 pt: the font of every control that names none.
QFont applicationFont();
// Makes applicationFont() the font of every window; call once the application exists.
void apply();

} // namespace AppFont
