#pragma once
// Texts from question files can be of any length. What a window lays out, measures and
// draws of one is a bounded prefix, so that a huge text cannot freeze it; the texts
// themselves (grading, the log) are untouched. Lines wrap at word boundaries, and
// inside a word that is too long for a line on its own.

#include <QFont>
#include <QList>
#include <QString>

namespace WrappedText {

// More than anyone reads on a question's screen, and laid out in a few milliseconds.
inline constexpr qsizetype ShownLength = 10000;

// The text itself when it has at most ShownLength characters; else its first
// ShownLength characters, a surrogate pair left whole, and "…".
QString bounded(const QString& text);

// The text as it is on a control that reads "&" as its mnemonic's mark.
QString withoutMnemonic(QString text);

// The lines of text wrapped to width in font, each without its trailing blanks.
QStringList lines(const QString& text, const QFont& font, int width);

} // namespace WrappedText
