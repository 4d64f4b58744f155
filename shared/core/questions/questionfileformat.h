#pragma once
// What marks a question file that holds more than the original Windows tools read. A
// file with a question of another shape than four answers and one right answer has a
// marker as its first section, carrying its format's number and no answers and no Ra,
// so that the Windows test program refuses the whole file instead of giving a test it
// would show wrong. The marker is no question. This build opens no file whose marker
// names a format above its own, so that nothing a newer kit wrote is lost by an open
// and a save here, and no file with a marker that is not first or comes twice.

#include <QByteArrayView>

// The format of the files this build writes with a marker; files without one are of
// format 1.
inline constexpr int QuestionFileFormat = 2;

// The marker section's name: a person who opens the file in the original Windows
// tools, which list it as a question, reads there what the file needs.
inline constexpr char FormatMarkerSection[] =
    "Этот файл открывает только новая версия QVA (this file needs a newer QVA)";
// The marker's key holding the format number.
inline constexpr QByteArrayView FormatMarkerKey = "Format";
// What a duplicated question's text ends with: the file's word, whatever the window's
// language, so that the file keeps the copy apart from its original.
inline constexpr char DuplicateSuffix[] = " (копия)";
// The two answers of a true/false question: the file's words, whatever the window's
// language, as every interchange format reads them.
inline constexpr char TrueAnswerText[] = "Верно";
inline constexpr char FalseAnswerText[] = "Неверно";
