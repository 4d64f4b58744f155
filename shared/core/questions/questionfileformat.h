#pragma once
// What marks a question file as written for a newer kit. A newer kit that writes what
// this one cannot hold puts a marker section first, carrying its format's number; this
// build opens no file whose marker names a format above its own, so that nothing a
// newer kit wrote is lost by an open and a save here.

#include <QByteArrayView>

// The format of the files this build reads and writes (files without a marker).
inline constexpr int QuestionFileFormat = 1;

// The marker section's name: a person who opens the file in the original Windows
// tools, which list it as a question, reads there what the file needs.
inline constexpr char FormatMarkerSection[] =
    "Этот файл открывает только новая версия QVA (this file needs a newer QVA)";
// The marker's key holding the format number.
inline constexpr QByteArrayView FormatMarkerKey = "Format";
