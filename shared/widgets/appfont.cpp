/*
 * Builds a font from a face, a size in points and a style: a list of families tried in order, with
 * a size in whole pixels. apply() gives the 8-point sans serif one to the application.
 */
#include "appfont.h"

#include <QGuiApplication>
#include <cmath>

namespace AppFont {

QFont font(Face face, double points, Style style) {
    QFont result;
    if (face == Face::Serif) {
        result.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                            QStringLiteral("DejaVu Serif")});
        result.setStyleHint(QFont::Serif);
    } else {
        result.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                            QStringLiteral("DejaVu Sans")});
        result.setStyleHint(QFont::SansSerif);
    }
    // Points at 96 dpi, as the twips of the layout are.
    result.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    result.setBold(style.bold);
    result.setItalic(style.italic);
    return result;
}

QFont applicationFont() {
    // 8 points give 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    return font(Face::SansSerif, 8);
}

void apply() {
    QGuiApplication::setFont(applicationFont());
}

} // namespace AppFont
