/*
 * Cuts, escapes and wraps texts for widgets that measure and draw their lines themselves.
 */
#include "wrappedtext.h"

#include <QTextLayout>

namespace WrappedText {

QString bounded(const QString& text) {
    if (text.size() <= ShownLength)
        return text;
    qsizetype length = ShownLength;
    // A cut between the halves of a surrogate pair would leave a broken character, so the first
    // half goes too: 9999 units and the ellipsis remain.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length) + QChar(0x2026);
}

QString withoutMnemonic(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}

QStringList lines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's length is read, since it decides where the line
        // breaks.
        line.setLineWidth(qMax(1, width));
        result.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return result;
}

} // namespace WrappedText
