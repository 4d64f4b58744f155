#pragma once
// QVA's own command-line options: the test options for this one start, given as the
// settings' texts so that the settings decide what is in force (a lab's system-wide
// value wins over them).

#include "commandline.h"
#include "testoptions.h"

namespace Tester::CommandLine {

inline constexpr char OwnOptionsHelp[] = QT_TRANSLATE_NOOP(
    "CommandLine",
    "      --shuffle-questions    задавать вопросы в случайном порядке\n"
    "      --shuffle-answers      показывать ответы каждого вопроса в случайном порядке\n"
    "      --question-count=N     задать N случайно выбранных вопросов из файла\n"
    "      --time-limit=МИН       ограничить время теста (в минутах)\n"
    "                             (в настройках администратора эти параметры главнее)\n");

inline constexpr ::CommandLine::ProgramInfo Info{
    "qva", "QVA",
    QT_TRANSLATE_NOOP("CommandLine", "Тестирование с выбором ответа по файлу с вопросами."),
    QVA_VERSION, OwnOptionsHelp};

// The parser of QVA's own options for ::CommandLine::parse: each one found is put into
// texts under its setting's key.
::CommandLine::OwnOptions OwnOptions(Settings::OptionTexts& texts);

} // namespace Tester::CommandLine
