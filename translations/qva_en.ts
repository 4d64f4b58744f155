<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>параметру «%1» нужно значение</source>
        <translation>option “%1” needs a value</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>можно открыть только один файл</source>
        <translation>only one file can be opened</translation>
    </message>
    <message>
        <source>[ФАЙЛ]</source>
        <translation>[FILE]</translation>
    </message>
    <message>
        <source>ФАЙЛ — файл с вопросами (*.qva), который открывается сразу после запуска.
</source>
        <translation>FILE is a question file (*.qva) to open right after the start.
</translation>
    </message>
    <message>
        <source>Использование: %1 [ПАРАМЕТР]... %3
%2

%4
%5      --help       показать эту справку и выйти
      --version    показать версию и выйти

Принимаются также общие параметры Qt (например, -platform, -style).
</source>
        <translation>Usage: %1 [OPTION]... %3
%2

%4
%5      --help       show this help and exit
      --version    show the version and exit

Qt&apos;s common options (such as -platform, -style) are accepted too.
</translation>
    </message>
    <message>
        <source>%1: %2; подробности: %1 --help
</source>
        <translation>%1: %2; for details: %1 --help
</translation>
    </message>
    <message>
        <source>Просмотр журналов результатов тестирования QVA.</source>
        <translation>View the results logs of QVA tests.</translation>
    </message>
    <message>
        <source>Тестирование с выбором ответа по файлу с вопросами.</source>
        <translation>Multiple-choice tests from a question file.</translation>
    </message>
    <message>
        <source>Редактор файлов с вопросами для тестирования QVA.</source>
        <translation>Editor of question files for QVA tests.</translation>
    </message>
    <message>
        <source>[ЖУРНАЛ]...</source>
        <translation>[LOG]...</translation>
    </message>
    <message>
        <source>ЖУРНАЛ — журнал результатов, который пишет QVA; можно указать несколько
(например, журналы со всех компьютеров класса). Без журналов открывается
журнал из настроек (ResultsLog), иначе ~/QVA.txt.
</source>
        <translation>LOG is a results log that QVA writes; several can be given
(the logs of every computer of a lab, for instance). Without logs, the log
of the settings (ResultsLog) opens, else ~/QVA.txt.
</translation>
    </message>
    <message>
        <source>у параметра «%1» нет значения</source>
        <translation>option “%1” has no value</translation>
    </message>
    <message>
        <source>неверное значение параметра «%1»: «%2»</source>
        <translation>invalid value of option “%1”: “%2”</translation>
    </message>
    <message>
        <source>      --shuffle-questions    задавать вопросы в случайном порядке
      --shuffle-answers      показывать ответы каждого вопроса в случайном порядке
      --question-count=N     задать N случайно выбранных вопросов из файла
      --time-limit=МИН       ограничить время теста (в минутах)
                             (в настройках администратора эти параметры главнее)
</source>
        <translation>      --shuffle-questions    ask the questions in a random order
      --shuffle-answers      show each question&apos;s answers in a random order
      --question-count=N     ask N questions chosen at random from the file
      --time-limit=MIN       limit the time of the test (in minutes)
                             (the administrator&apos;s settings take precedence)
</translation>
    </message>
    <message>
        <source>параметр «%1» указан дважды</source>
        <translation>option “%1” is given twice</translation>
    </message>
    <message>
        <source>параметру «%1» нужно имя файла</source>
        <translation>option “%1” needs a file name</translation>
    </message>
    <message>
        <source>параметры «--csv» и «--items» вместе не указываются</source>
        <translation>options “--csv” and “--items” cannot be given together</translation>
    </message>
    <message>
        <source>«--force» действует только с «--csv» или «--items»</source>
        <translation>“--force” works only with “--csv” or “--items”</translation>
    </message>
    <message>
        <source>параметру «--attempts» нужно first, last, best или all</source>
        <translation>option “--attempts” needs first, last, best or all</translation>
    </message>
    <message>
        <source>неверное значение «%1» параметра «--attempts»: нужно first, last, best или all</source>
        <translation>invalid value “%1” of option “--attempts”: first, last, best or all is needed</translation>
    </message>
    <message>
        <source>«--attempts» действует только с «--items»</source>
        <translation>“--attempts” works only with “--items”</translation>
    </message>
    <message>
        <source>      --csv ФАЙЛ   записать результаты в ФАЙЛ в формате CSV без окна
                   («-» — в стандартный вывод) и выйти
      --items ФАЙЛ записать анализ вопросов по журналам ответов
                   (*.answers.jsonl) в ФАЙЛ в формате CSV без окна и выйти
      --attempts first|last|best|all
                   для --items: первая, последняя или лучшая попытка
                   каждого студента или все (по умолчанию все)
      --force      заменить ФАЙЛ, если он уже есть (журнал не заменяется
                   никогда)
</source>
        <translation>      --csv FILE   write the results to FILE as CSV without a window
                   (“-” for standard output) and exit
      --items FILE write the item analysis of the answer-details logs
                   (*.answers.jsonl) to FILE as CSV without a window and exit
      --attempts first|last|best|all
                   for --items: each student&apos;s first, last or best attempt,
                   or all of them (all by default)
      --force      replace FILE if it exists (a log is never replaced)
</translation>
    </message>
</context>
<context>
    <name>DeliverSpool</name>
    <message>
        <source>Записывает результаты, ждущие в очереди этого компьютера, в журналы класса (ResultsLog).</source>
        <translation>Writes the results waiting in this computer&apos;s spool to the lab&apos;s logs (ResultsLog).</translation>
    </message>
    <message>
        <source>Папку очереди «%1» не удалось прочитать.</source>
        <translation>The spool folder “%1” could not be read.</translation>
    </message>
    <message>
        <source>Записано строк: %1, ещё ждут записи: %2.</source>
        <translation>Lines written: %1, still waiting: %2.</translation>
    </message>
    <message>
        <source>Удалено файлов, оставшихся после сбоев, и чужих: %1.</source>
        <translation>Files left by crashes and foreign files removed: %1.</translation>
    </message>
</context>
<context>
    <name>Editor::EditStep</name>
    <message>
        <source>Правка вопроса %1</source>
        <translation>edit of question %1</translation>
    </message>
</context>
<context>
    <name>Editor::Form1</name>
    <message>
        <source>Редактор файлов с вопросами</source>
        <translation>Question File Editor</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Вопросы (0 из 0):</source>
        <translation>Questions (0 of 0):</translation>
    </message>
    <message>
        <source>&amp;Добавить вопрос</source>
        <translation>&amp;Add Question</translation>
    </message>
    <message>
        <source>&amp;Удалить вопрос</source>
        <translation>&amp;Delete Question</translation>
    </message>
    <message>
        <source>Вопросы</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>Вариант %1</source>
        <translation>Answer %1</translation>
    </message>
    <message>
        <source>Вариант %1 правильный</source>
        <translation>Answer %1 is right</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Создать</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Со&amp;хранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить &amp;как...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Вопросы (%1 из %2):</source>
        <translation>Questions (%1 of %2):</translation>
    </message>
    <message numerus="yes">
        <source>Текст длиной %n знаков показан до %1-го знака и здесь не изменяется; он хранится и сохраняется целиком.</source>
        <translation>
            <numerusform>A text of %n character is shown up to character %1 and is not changed here; it is kept and saved whole.</numerusform>
            <numerusform>A text of %n characters is shown up to character %1 and is not changed here; it is kept and saved whole.</numerusform>
        </translation>
    </message>
    <message>
        <source>Сохранить изменения в файле с вопросами?</source>
        <translation>Save the changes to the question file?</translation>
    </message>
    <message>
        <source>Не перемешивать ответы</source>
        <translation>Keep the answers in place</translation>
    </message>
    <message>
        <source>Ответы этого вопроса остаются на своих местах, даже когда тест показывает ответы в случайном порядке.</source>
        <translation>This question&apos;s answers stay where they are even when a test shows the answers in random order.</translation>
    </message>
    <message>
        <source>&amp;Заменить</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>Просмотр вопроса</source>
        <translation>Question Preview</translation>
    </message>
    <message>
        <source>Так вопрос увидит студент в QVA (ответы в порядке файла):</source>
        <translation>This is how a student sees the question in QVA (the answers in the file&apos;s order):</translation>
    </message>
    <message>
        <source>слова из вопроса или ответа</source>
        <translation>words of a question or an answer</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>&amp;Найти:</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>Изменить вопро&amp;с:</source>
        <translation>Edit &amp;question:</translation>
    </message>
    <message>
        <source>Варианты (отметьте правильный):</source>
        <translation>Answers (mark the right one):</translation>
    </message>
    <message>
        <source>верный</source>
        <translation>right</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Найти</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>К &amp;списку вопросов</source>
        <translation>To the question &amp;list</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Просмотр вопроса</source>
        <translation>&amp;Preview the Question</translation>
    </message>
    <message>
        <source>Новый файл</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Вопросы (%1 из %2), найдено %3:</source>
        <translation>Questions (%1 of %2), %3 found:</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Ду&amp;блировать вопрос</source>
        <translation>Dupli&amp;cate Question</translation>
    </message>
    <message>
        <source>Переместить вв&amp;ерх</source>
        <translation>Mo&amp;ve Up</translation>
    </message>
    <message>
        <source>Переместить вн&amp;из</source>
        <translation>Move Dow&amp;n</translation>
    </message>
    <message>
        <source>Удалить вариант %1</source>
        <translation>Remove answer %1</translation>
    </message>
    <message>
        <source>Добавить о&amp;твет</source>
        <translation>Add Ans&amp;wer</translation>
    </message>
    <message>
        <source>Несколько правильных ответов</source>
        <translation>Several right answers</translation>
    </message>
    <message>
        <source>Правильных ответов может быть несколько; вопрос засчитан, когда выбраны все правильные ответы и только они.</source>
        <translation>Several answers may be right; the question counts as right when all the right answers and only they are chosen.</translation>
    </message>
    <message>
        <source>Добавить вопрос «&amp;Верно/неверно»</source>
        <translation>Add &amp;True/False Question</translation>
    </message>
    <message>
        <source>Доб&amp;авить ответ</source>
        <translation>Add Ans&amp;wer</translation>
    </message>
    <message>
        <source>Удалить о&amp;твет</source>
        <translation>Re&amp;move Answer</translation>
    </message>
    <message>
        <source>Дуб&amp;лировать ответ</source>
        <translation>Dupl&amp;icate Answer</translation>
    </message>
    <message>
        <source>Нес&amp;колько правильных ответов</source>
        <translation>Several Ri&amp;ght Answers</translation>
    </message>
    <message>
        <source>Варианты (отметьте правильные):</source>
        <translation>Answers (mark the right ones):</translation>
    </message>
</context>
<context>
    <name>Editor::InsertStep</name>
    <message>
        <source>Добавление вопроса</source>
        <translation>adding a question</translation>
    </message>
    <message>
        <source>Добавление вопросов: %1</source>
        <translation>adding questions: %1</translation>
    </message>
</context>
<context>
    <name>Editor::InterchangeCommands</name>
    <message>
        <source>&amp;Импорт…</source>
        <translation>&amp;Import…</translation>
    </message>
    <message>
        <source>&amp;Экспорт…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>&amp;Печать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Вопросы не импортированы: %1: %2.</source>
        <translation>The questions were not imported: %1: %2.</translation>
    </message>
    <message>
        <source>В файле %1 нет вопросов, которые можно импортировать.</source>
        <translation>The file %1 has no questions that can be imported.</translation>
    </message>
    <message>
        <source>Вопросы не экспортированы: %1 — это открытый файл с вопросами.</source>
        <translation>The questions were not exported: %1 is the open question file.</translation>
    </message>
    <message>
        <source>Вопросы не экспортированы: %1: %2.</source>
        <translation>The questions were not exported: %1: %2.</translation>
    </message>
    <message>
        <source>Вопросы экспортированы в %1.</source>
        <translation>The questions were exported to %1.</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Банки вопросов (%1);;Все файлы (*)</source>
        <translation>Question banks (%1);;All files (*)</translation>
    </message>
    <message>
        <source>… и ещё строк: %1</source>
        <translation>… and %1 more lines</translation>
    </message>
</context>
<context>
    <name>Editor::Messages</name>
    <message>
        <source>%1 и других (всего %2)</source>
        <translation>%1 and others (%2 in all)</translation>
    </message>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>У вопросов %1 нет текста: в файле с вопросами такие вопросы пропадут вместе со своими ответами.</source>
        <translation>Questions %1 have no text: the question file would lose them with their answers.</translation>
    </message>
    <message>
        <source>У вопросов %1 одинаковый текст %2: в файле с вопросами они станут одним вопросом, и останутся только ответы вопроса %3.</source>
        <translation>Questions %1 have the same text %2: the question file would make them one question, with the answers of question %3 only.</translation>
    </message>
    <message>
        <source>У вопроса %1 не отмечен правильный ответ: правильным будет ответ 1.</source>
        <translation>Question %1 has no right answer marked: answer 1 will be the right one.</translation>
    </message>
    <message>
        <source>У вопросов %1 не отмечен правильный ответ: правильным у них будет ответ 1.</source>
        <translation>Questions %1 have no right answer marked: answer 1 will be their right one.</translation>
    </message>
    <message>
        <source>У вопроса %1 тот же текст, что у удаляемого: он будет удалён вместе с ним.</source>
        <translation>Question %1 has the same text as the one being deleted: it will be deleted with it.</translation>
    </message>
    <message>
        <source>У вопросов %1 тот же текст, что у удаляемого: они будут удалены вместе с ним.</source>
        <translation>Questions %1 have the same text as the one being deleted: they will be deleted with it.</translation>
    </message>
    <message>
        <source>это не файл, а папка или устройство</source>
        <translation>this is not a file but a folder or a device</translation>
    </message>
    <message>
        <source>файл слишком велик для файла с вопросами</source>
        <translation>the file is too large for a question file</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>запись не удалась</source>
        <translation>the write failed</translation>
    </message>
    <message>
        <source>Файл с вопросами не открыт: %1.</source>
        <translation>The question file was not opened: %1.</translation>
    </message>
    <message>
        <source>Файл с вопросами не сохранён: %1.</source>
        <translation>The question file was not saved: %1.</translation>
    </message>
    <message>
        <source>Вопрос не удалён: %1.</source>
        <translation>The question was not deleted: %1.</translation>
    </message>
    <message>
        <source>Резервная копия не создана: %1. Сохранить файл без неё?</source>
        <translation>The backup was not made: %1. Save the file without it?</translation>
    </message>
    <message>
        <source>Файл «%1» уже существует. Заменить его?</source>
        <translation>The file “%1” exists already. Replace it?</translation>
    </message>
    <message>
        <source>У вопроса %1 нет текста: в файле с вопросами такой вопрос пропадёт вместе со своими ответами.</source>
        <translation>Question %1 has no text: the question file would lose it with its answers.</translation>
    </message>
    <message>
        <source>У вопросов %1 и %2 одинаковый текст %3: в файле с вопросами они станут одним вопросом, и ответы вопроса %1 пропадут.</source>
        <translation>Questions %1 and %2 have the same text %3: the question file would make them one question, and the answers of question %1 would be lost.</translation>
    </message>
    <message>
        <source>Сохранить всё равно?</source>
        <translation>Save anyway?</translation>
    </message>
    <message>
        <source>Удалить вопрос всё равно?</source>
        <translation>Delete the question anyway?</translation>
    </message>
    <message numerus="yes">
        <source>И ещё замечаний: %n.</source>
        <translation>
            <numerusform>And %n more note.</numerusform>
            <numerusform>And %n more notes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Файл «%1» изменён на диске после того, как он был открыт или сохранён в этом окне: его сохранили в другом окне Редактора, другой программой или на другом компьютере.

Сохранить эти вопросы под другим именем или заменить ими файл? Перед заменой версия файла с диска будет сохранена рядом с ним.</source>
        <translation>The file “%1” has changed on disk since it was opened or saved in this window: it was saved in another Editor window, by another program or on another computer.

Save these questions under another name, or replace the file with them? Before replacing, the version on disk is kept beside the file.</translation>
    </message>
    <message>
        <source>Версия файла с диска сохранена рядом с ним: %1.</source>
        <translation>The version of the file on disk is kept beside it: %1.</translation>
    </message>
    <message>
        <source>Файл не заменён: версию файла с диска не удалось сохранить рядом с ним: %1.</source>
        <translation>The file was not replaced: the version on disk could not be kept beside it: %1.</translation>
    </message>
    <message>
        <source>Файл «%1» изменён на диске. Открыть его заново?</source>
        <translation>The file “%1” has changed on disk. Open it again?</translation>
    </message>
    <message>
        <source>Тексты вопросов %1 (%2) различаются только регистром букв: прежние QVA и Редактор, программы для Windows, прочтут их как один вопрос, с ответами вопроса %3.</source>
        <translation>The texts of questions %1 (%2) differ only in letter case: the original QVA and Editor, the Windows programs, will read them as one question, with the answers of question %3.</translation>
    </message>
    <message>
        <source>файл создан более новой версией QVA, его откроет только она</source>
        <translation>the file was made by a newer QVA, and only that can open it</translation>
    </message>
    <message>
        <source>раздел формата файла стоит не первым или повторён: файл испорчен</source>
        <translation>the file&apos;s format section is not its first section or comes twice: the file is damaged</translation>
    </message>
    <message>
        <source>текст вопроса «%1» совпадает с названием раздела формата файла, такой вопрос не сохраняется</source>
        <translation>the question text “%1” is the name of the file&apos;s format section; such a question is not saved</translation>
    </message>
    <message>
        <source>Текст вопроса %1 совпадает с названием раздела, которым QVA отмечает файлы нового формата: такой вопрос не сохранить, измените его текст.</source>
        <translation>The text of question %1 is the name of the section QVA marks files of the new format with: such a question cannot be saved; change its text.</translation>
    </message>
    <message>
        <source>У вопроса %1 не четыре ответа или не один правильный: файл начнётся с раздела, по которому прежняя QVA для Windows откажется его открыть, а Редактор для Windows при сохранении потеряет лишние ответы и правильные ответы.</source>
        <translation>Question %1 does not have four answers with one right: the file will start with a section for which the old QVA for Windows refuses to open it, and the Editor for Windows would lose the extra answers and right answers when saving.</translation>
    </message>
    <message>
        <source>У вопросов %1 не четыре ответа или не один правильный: файл начнётся с раздела, по которому прежняя QVA для Windows откажется его открыть, а Редактор для Windows при сохранении потеряет лишние ответы и правильные ответы.</source>
        <translation>Questions %1 do not have four answers with one right: the file will start with a section for which the old QVA for Windows refuses to open it, and the Editor for Windows would lose the extra answers and right answers when saving.</translation>
    </message>
    <message>
        <source>У вопроса %1 меньше двух ответов: QVA не даст тест из такого файла.</source>
        <translation>Question %1 has fewer than two answers: QVA will not give a test from such a file.</translation>
    </message>
    <message>
        <source>У вопросов %1 меньше двух ответов: QVA не даст тест из такого файла.</source>
        <translation>Questions %1 have fewer than two answers: QVA will not give a test from such a file.</translation>
    </message>
    <message>
        <source>У вопроса %1 есть пустой ответ: студент увидит вариант без текста.</source>
        <translation>Question %1 has an empty answer: the student will see a choice without text.</translation>
    </message>
    <message>
        <source>У вопросов %1 есть пустые ответы: студент увидит варианты без текста.</source>
        <translation>Questions %1 have empty answers: the student will see choices without text.</translation>
    </message>
    <message>
        <source>У вопроса %1 нет правильного ответа: QVA не даст тест из такого файла.</source>
        <translation>Question %1 has no right answer: QVA will not give a test from such a file.</translation>
    </message>
    <message>
        <source>У вопросов %1 нет правильного ответа: QVA не даст тест из такого файла.</source>
        <translation>Questions %1 have no right answer: QVA will not give a test from such a file.</translation>
    </message>
    <message>
        <source>Файл «%1» изменён на диске: его сохранили в другом окне Редактора, другой программой или на другом компьютере. Изменения в этом окне не сохранены; при сохранении Редактор предложит сохранить их под другим именем или заменить ими файл, оставив версию с диска рядом с ним.</source>
        <translation>The file “%1” has changed on disk: it was saved in another Editor window, by another program or on another computer. The changes in this window are not saved; when you save, the Editor will offer to save them under another name or to replace the file with them, keeping the version from the disk beside it.</translation>
    </message>
</context>
<context>
    <name>Editor::MoveStep</name>
    <message>
        <source>Перемещение вопроса %1</source>
        <translation>moving question %1</translation>
    </message>
</context>
<context>
    <name>Editor::RemoveStep</name>
    <message>
        <source>Удаление вопроса %1</source>
        <translation>deleting question %1</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить как</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Файлы вопросов QVA (*.qva)</source>
        <translation>QVA question files (*.qva)</translation>
    </message>
</context>
<context>
    <name>FileSizes</name>
    <message>
        <source>%1 КБ</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 МБ</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 ГБ</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 ТБ</source>
        <translation>%1 TB</translation>
    </message>
    <message>
        <source>%1 байт</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>Interchange</name>
    <message>
        <source>это не файл, а папка или устройство</source>
        <translation>this is not a file but a folder or a device</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>запись не удалась</source>
        <translation>the write failed</translation>
    </message>
    <message>
        <source>файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>файл больше %1 МБ: такие файлы не импортируются</source>
        <translation>the file is larger than %1 MB: such files are not imported</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>пропущен вопрос %1 (строка %2): %3</source>
        <translation>question %1 (line %2) skipped: %3</translation>
    </message>
    <message>
        <source>пропущен вопрос %1: %2</source>
        <translation>question %1 skipped: %2</translation>
    </message>
    <message>
        <source>вопрос %1 (строка %2): %3</source>
        <translation>question %1 (line %2): %3</translation>
    </message>
    <message>
        <source>вопрос %1: %2</source>
        <translation>question %1: %2</translation>
    </message>
    <message>
        <source>нет вариантов ответа</source>
        <translation>no answer options</translation>
    </message>
    <message>
        <source>вопрос другого типа (%1)</source>
        <translation>a question of another type (%1)</translation>
    </message>
    <message>
        <source>нет правильного ответа</source>
        <translation>no right answer</translation>
    </message>
    <message>
        <source>несколько правильных ответов</source>
        <translation>several right answers</translation>
    </message>
    <message>
        <source>нет текста вопроса</source>
        <translation>no question text</translation>
    </message>
    <message>
        <source>тот же текст, что у вопроса %1</source>
        <translation>the same text as question %1</translation>
    </message>
    <message>
        <source>текст вопроса обрезан на символе NUL</source>
        <translation>the question text is cut at a NUL character</translation>
    </message>
    <message>
        <source>пробелы по краям текста вопроса убраны</source>
        <translation>the spaces around the question text are removed</translation>
    </message>
    <message>
        <source>ответ %1 обрезан на символе NUL</source>
        <translation>answer %1 is cut at a NUL character</translation>
    </message>
    <message>
        <source>переводы строк в тексте вопроса заменены пробелами</source>
        <translation>the line breaks in the question text are replaced with spaces</translation>
    </message>
    <message>
        <source>переводы строк в ответе %1 заменены пробелами</source>
        <translation>the line breaks in answer %1 are replaced with spaces</translation>
    </message>
    <message>
        <source>пробелы по краям текста вопроса не сохранятся: формат их не хранит</source>
        <translation>the spaces around the question text are not kept: the format does not hold them</translation>
    </message>
    <message>
        <source>пробелы по краям ответа %1 не сохранятся: формат их не хранит</source>
        <translation>the spaces around answer %1 are not kept: the format does not hold them</translation>
    </message>
    <message>
        <source>правильного ответа «%1» нет среди вариантов</source>
        <translation>the right answer “%1” is not among the options</translation>
    </message>
    <message>
        <source>эссе</source>
        <translation>essay</translation>
    </message>
    <message>
        <source>верно/неверно</source>
        <translation>true/false</translation>
    </message>
    <message>
        <source>числовой ответ</source>
        <translation>numerical answer</translation>
    </message>
    <message>
        <source>на соответствие</source>
        <translation>matching</translation>
    </message>
    <message>
        <source>короткий ответ</source>
        <translation>short answer</translation>
    </message>
    <message>
        <source>ответы с долями баллов</source>
        <translation>answers with partial credit</translation>
    </message>
    <message>
        <source>пометка формата %1 убрана</source>
        <translation>the %1 format mark is removed</translation>
    </message>
    <message>
        <source>HTML в тексте вопроса заменён простым текстом</source>
        <translation>the HTML in the question text is replaced with plain text</translation>
    </message>
    <message>
        <source>описание без вариантов ответа</source>
        <translation>a description without answer options</translation>
    </message>
    <message>
        <source>фигурная скобка «{» не закрыта</source>
        <translation>the brace “{” is not closed</translation>
    </message>
    <message>
        <source>место ответа в тексте вопроса обозначено «_____»</source>
        <translation>the place of the answer in the question text is marked “_____”</translation>
    </message>
    <message>
        <source>без типа</source>
        <translation>no type</translation>
    </message>
    <message>
        <source>HTML в ответе %1 заменён простым текстом</source>
        <translation>the HTML in answer %1 is replaced with plain text</translation>
    </message>
    <message>
        <source>в файле есть объявление типа документа (DOCTYPE): такие файлы не читаются</source>
        <translation>the file has a document type declaration (DOCTYPE): such files are not read</translation>
    </message>
    <message>
        <source>ошибка XML: %1; дальше файл не читается</source>
        <translation>XML error: %1; the rest of the file is not read</translation>
    </message>
    <message>
        <source>из текста вопроса убраны символы, которых не может быть в XML</source>
        <translation>characters that XML cannot hold are removed from the question text</translation>
    </message>
    <message>
        <source>из ответа %1 убраны символы, которых не может быть в XML</source>
        <translation>characters that XML cannot hold are removed from answer %1</translation>
    </message>
    <message>
        <source>кавычка не закрыта</source>
        <translation>a quotation mark is not closed</translation>
    </message>
    <message>
        <source>%1: это тот же файл, что и читаемый; запишите в другой</source>
        <translation>%1: this is the file being read; write to another one</translation>
    </message>
    <message>
        <source>%1: файл уже существует; чтобы заменить его, добавьте --force</source>
        <translation>%1: the file exists already; add --force to replace it</translation>
    </message>
    <message>
        <source>%1: не удалось записать: %2</source>
        <translation>%1: could not write: %2</translation>
    </message>
    <message>
        <source>параметру «%1» нужно значение</source>
        <translation>option “%1” needs a value</translation>
    </message>
    <message>
        <source>параметр «--output» указан дважды</source>
        <translation>option “--output” is given twice</translation>
    </message>
    <message>
        <source>можно указать только одно из «--import» и «--export», и один раз</source>
        <translation>only one of “--import” and “--export” can be given, and once</translation>
    </message>
    <message>
        <source>«--output» и «--force» действуют только с «--import» или «--export»</source>
        <translation>“--output” and “--force” work only with “--import” or “--export”</translation>
    </message>
    <message>
        <source>с «--import» и «--export» другие параметры не указываются</source>
        <translation>no other options go with “--import” and “--export”</translation>
    </message>
    <message>
        <source>для «--import» нужен «--output ФАЙЛ.qva»</source>
        <translation>“--import” needs “--output FILE.qva”</translation>
    </message>
    <message>
        <source>лишний аргумент «%1»</source>
        <translation>extra argument “%1”</translation>
    </message>
    <message>
        <source>с «--export» файл для записи указывается без «--output»</source>
        <translation>with “--export” the file to write is given without “--output”</translation>
    </message>
    <message>
        <source>после «--export ФОРМАТ» нужны файл с вопросами и файл для записи</source>
        <translation>“--export FORMAT” needs a question file and a file to write</translation>
    </message>
    <message>
        <source>      --import БАНК     прочитать вопросы из БАНКА (формат — по расширению
                        .xml, .csv, .gift или по содержимому)
      --output ТЕСТ.qva записать прочитанные вопросы в новый ТЕСТ.qva
      --export ФОРМАТ   записать вопросы теста в ФОРМАТЕ
      --force           заменить файл для записи, если он уже есть
</source>
        <translation>      --import BANK     read the questions of BANK (the format by the extension
                        .xml, .csv, .gift or by the contents)
      --output TEST.qva write the questions read to a new TEST.qva
      --export FORMAT   write the questions of a test in FORMAT
      --force           replace the file to write if it exists
</translation>
    </message>
    <message>
        <source>%1: нет вопросов, которые можно импортировать</source>
        <translation>%1: no questions that can be imported</translation>
    </message>
    <message>
        <source>%1: файла нет</source>
        <translation>%1: there is no such file</translation>
    </message>
    <message>
        <source>%1: в файле нет вопросов</source>
        <translation>%1: the file has no questions</translation>
    </message>
    <message>
        <source>
Без окна:
  %1 --import БАНК --output ТЕСТ.qva [--force]
      вопросы из БАНКА (Aiken, GIFT, Moodle XML или CSV) в новый ТЕСТ.qva
  %1 --export ФОРМАТ ТЕСТ.qva ФАЙЛ [--force]
      вопросы ТЕСТА в ФАЙЛ в ФОРМАТЕ aiken, gift, moodle-xml или csv
</source>
        <translation>
Without a window:
  %1 --import BANK --output TEST.qva [--force]
      the questions of BANK (Aiken, GIFT, Moodle XML or CSV) to a new TEST.qva
  %1 --export FORMAT TEST.qva FILE [--force]
      the questions of TEST to FILE in FORMAT aiken, gift, moodle-xml or csv
</translation>
    </message>
    <message>
        <source>текст вопроса — только рисунок, а файл с вопросами рисунков не хранит</source>
        <translation>the question&apos;s text is only a picture, and a question file holds no pictures</translation>
    </message>
    <message>
        <source>ответ %1 — только рисунок, а файл с вопросами рисунков не хранит</source>
        <translation>answer %1 is only a picture, and a question file holds no pictures</translation>
    </message>
    <message>
        <source>рисунок из текста вопроса убран: файл с вопросами рисунков не хранит</source>
        <translation>the picture in the question&apos;s text is removed: a question file holds no pictures</translation>
    </message>
    <message>
        <source>рисунок из ответа %1 убран: файл с вопросами рисунков не хранит</source>
        <translation>the picture in answer %1 is removed: a question file holds no pictures</translation>
    </message>
    <message>
        <source>%1 или %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message numerus="yes">
        <source>вариантов ответа: %n, а нужно %1</source>
        <translation>
            <numerusform>%n answer option where %1 are needed</numerusform>
            <numerusform>%n answer options where %1 are needed</numerusform>
        </translation>
    </message>
    <message>
        <source>неизвестный формат «%1»: нужен %2</source>
        <translation>unknown format “%1”: %2 is needed</translation>
    </message>
    <message>
        <source>файл создан более новой версией QVA, его откроет только она</source>
        <translation>the file was made by a newer QVA, and only that can open it</translation>
    </message>
    <message>
        <source>число вариантов ответа не %1</source>
        <translation>the number of answer options is not %1</translation>
    </message>
    <message>
        <source>тот же текст, что у другого вопроса</source>
        <translation>the same text as another question</translation>
    </message>
    <message>
        <source>рисунок вместо текста, а файл с вопросами рисунков не хранит</source>
        <translation>a picture in place of a text, and a question file holds no pictures</translation>
    </message>
    <message>
        <source>вложенные ответы</source>
        <translation>embedded answers</translation>
    </message>
    <message>
        <source>вычисляемый</source>
        <translation>calculated</translation>
    </message>
    <message>
        <source>перетаскивание в текст</source>
        <translation>drag and drop into text</translation>
    </message>
    <message>
        <source>выбор пропущенных слов</source>
        <translation>select missing words</translation>
    </message>
    <message>
        <source>перетаскивание на изображение</source>
        <translation>drag and drop onto image</translation>
    </message>
    <message>
        <source>перетаскивание маркеров</source>
        <translation>drag and drop markers</translation>
    </message>
    <message>
        <source>упорядочивание</source>
        <translation>ordering</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>вопрос %1, строка %2</source>
        <translation>question %1, line %2</translation>
    </message>
    <message>
        <source>вопрос %1</source>
        <translation>question %1</translation>
    </message>
    <message>
        <source>%1: «%2»</source>
        <translation>%1: “%2”</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Импортировано вопросов: %1, пропущено: %2.</source>
        <translation>Imported questions: %1, left out: %2.</translation>
    </message>
    <message>
        <source>Файл прочитан не весь: %1.</source>
        <translation>The file was not read whole: %1.</translation>
    </message>
    <message>
        <source>Пропущено вопросов: %1 — %2:</source>
        <translation>Questions left out: %1 — %2:</translation>
    </message>
    <message>
        <source>Изменено при импорте:</source>
        <translation>Changed on import:</translation>
    </message>
    <message>
        <source>правильного ответа нет среди вариантов</source>
        <translation>the right answer is not among the options</translation>
    </message>
    <message>
        <source>%1: записаны только прочитанные вопросы: часть файла %2 не прочитана</source>
        <translation>%1: only the questions read were written: a part of %2 could not be read</translation>
    </message>
    <message>
        <source>раздел формата файла стоит не первым или повторён: файл испорчен</source>
        <translation>the file&apos;s format section is not its first section or comes twice: the file is damaged</translation>
    </message>
    <message>
        <source>текст вопроса совпадает с названием раздела формата файла</source>
        <translation>a question text is the name of the file&apos;s format section</translation>
    </message>
    <message>
        <source>правильных ответов несколько, а в формате Aiken он один</source>
        <translation>it has several right answers, and Aiken holds one</translation>
    </message>
    <message>
        <source>от %1 до %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>верен любой из нескольких ответов, а в тесте верны все отмеченные вместе</source>
        <translation>any one of several answers is right, while a test takes all the marked ones together</translation>
    </message>
    <message>
        <source>правильные ответы с разными долями баллов (%1)</source>
        <translation>right answers with different shares of the marks (%1)</translation>
    </message>
    <message>
        <source>правильные ответы с разными долями баллов</source>
        <translation>right answers with different shares of the marks</translation>
    </message>
    <message>
        <source>доли баллов правильных ответов в сумме %1, а не 100%</source>
        <translation>the right answers&apos; shares of the marks add up to %1, not 100%</translation>
    </message>
    <message>
        <source>доли баллов правильных ответов в сумме не 100%</source>
        <translation>the right answers&apos; shares of the marks do not add up to 100%</translation>
    </message>
    <message>
        <source>правильных ответов несколько: вопрос засчитывается, только если выбраны все они и никакой другой</source>
        <translation>several answers are right: the question counts only when all of them and no other are chosen</translation>
    </message>
    <message>
        <source>ответ «%1» — не true и не false</source>
        <translation>the answer “%1” is neither true nor false</translation>
    </message>
    <message>
        <source>ответ вопроса верно/неверно — не true и не false</source>
        <translation>an answer of a true/false question is neither true nor false</translation>
    </message>
    <message>
        <source>правильный ответ — не номер варианта и не его буква</source>
        <translation>the right answer is neither an option&apos;s number nor its letter</translation>
    </message>
    <message>
        <source>правильный ответ «%1» — не номер от 1 до %2 и не буква А–%3 (A–%4)</source>
        <translation>the right answer “%1” is not a number from 1 to %2 nor a letter A–%4 (А–%3)</translation>
    </message>
    <message numerus="yes">
        <source>закреплённый порядок ответов не сохранится: формат его не хранит (вопросов: %n)</source>
        <translation>
            <numerusform>the fixed order of the answers is lost: the format does not hold it (%n question)</numerusform>
            <numerusform>the fixed order of the answers is lost: the format does not hold it (%n questions)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QuestionFrame</name>
    <message>
        <source>Правильных ответов может быть несколько</source>
        <translation>More than one answer may be right</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>%1: файла пока нет, он будет прочитан, как только появится</source>
        <translation>%1: no file yet, it will be read as soon as it appears</translation>
    </message>
    <message>
        <source>%1: файл не найден</source>
        <translation>%1: file not found</translation>
    </message>
    <message>
        <source>%1: это не файл журнала, а папка или другой особый файл</source>
        <translation>%1: this is not a log file but a folder or another special file</translation>
    </message>
    <message>
        <source>%1: не удаётся прочитать: %2</source>
        <translation>%1: cannot be read: %2</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Правильных ответов</source>
        <translation>Right answers</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Grade</translation>
    </message>
    <message numerus="yes">
        <source>%1: нераспознанных строк: %n (первая — строка %2)</source>
        <translation>
            <numerusform>%1: %n unreadable line (line %2)</numerusform>
            <numerusform>%1: %n unreadable lines (the first is line %2)</numerusform>
        </translation>
    </message>
    <message>
        <source>не удалось записать в стандартный вывод</source>
        <translation>could not write to standard output</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Результаты тестов QVA&lt;/h2&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;h2&gt;QVA Test Results&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Журналы: %1&lt;br&gt;%2&lt;/p&gt;</source>
        <translation>&lt;p&gt;Logs: %1&lt;br&gt;%2&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Тестов</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>Средняя</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Прерван</source>
        <translation>Interrupted</translation>
    </message>
    <message>
        <source>Всего</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Дата и время</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Вопрос</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Задан</source>
        <translation>Asked</translation>
    </message>
    <message>
        <source>Верно</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Доля верных</source>
        <translation>Facility</translation>
    </message>
    <message>
        <source>Различение</source>
        <translation>Discrimination</translation>
    </message>
    <message>
        <source>Без ответа</source>
        <translation>No answer</translation>
    </message>
    <message>
        <source>Медиана, с</source>
        <translation>Median, s</translation>
    </message>
    <message>
        <source>Отметки</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>Тест</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>Попыток</source>
        <translation>Attempts</translation>
    </message>
    <message>
        <source>Прервано</source>
        <translation>Interrupted</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Вопросы теста %1&lt;/h2&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Questions of the test %1&lt;/h2&gt;</translation>
    </message>
    <message numerus="yes">
        <source>%1: нераспознанных строк: %n</source>
        <translation>
            <numerusform>%1: %n unreadable line</numerusform>
            <numerusform>%1: %n unreadable lines</numerusform>
        </translation>
    </message>
    <message>
        <source>Не удалось прочитать файл
%1
%2</source>
        <translation>Could not read the file
%1
%2</translation>
    </message>
    <message>
        <source>Файл
%1
не тот, по которому проходили тест: его SHA-256 другой. Вопросы показаны номерами.</source>
        <translation>The file
%1
is not the one the test was taken with: its SHA-256 differs. The questions are shown by their numbers.</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Секунд</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>нет ответа</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>%1 — это журнал %2; файл не записан, журнал оставлен как есть</source>
        <translation>%1 is the log %2; the file was not written, the log is left as it was</translation>
    </message>
    <message>
        <source>%1 — это журнал результатов; файл не записан, журнал оставлен как есть</source>
        <translation>%1 is a results log; the file was not written, the log is left as it was</translation>
    </message>
    <message>
        <source>%1 — это журнал ответов; файл не записан, журнал оставлен как есть</source>
        <translation>%1 is an answer-details log; the file was not written, the log is left as it was</translation>
    </message>
    <message>
        <source>%1: файл уже существует; чтобы заменить его, добавьте --force</source>
        <translation>%1: the file exists already; add --force to replace it</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: строк более нового формата: %n</source>
        <translation>
            <numerusform>%1: %n line in a newer format</numerusform>
            <numerusform>%1: %n lines in a newer format</numerusform>
        </translation>
    </message>
    <message>
        <source>Не завершён</source>
        <translation>Not ended</translation>
    </message>
    <message>
        <source>%1, строка %2: изменена после того, как была прочитана; была: «%3»</source>
        <translation>%1, line %2: changed after it was read; it was: “%3”</translation>
    </message>
    <message>
        <source>%1, строка %2: удалена после того, как была прочитана; была: «%3»</source>
        <translation>%1, line %2: removed after it was read; it was: “%3”</translation>
    </message>
    <message>
        <source>%1: журнал заменён другим файлом после того, как был прочитан</source>
        <translation>%1: the log was replaced by another file after it was read</translation>
    </message>
    <message>
        <source>первая</source>
        <translation>first</translation>
    </message>
    <message>
        <source>Первая попытка</source>
        <translation>First attempt</translation>
    </message>
    <message>
        <source>последняя</source>
        <translation>last</translation>
    </message>
    <message>
        <source>Последняя попытка</source>
        <translation>Last attempt</translation>
    </message>
    <message>
        <source>лучшая</source>
        <translation>best</translation>
    </message>
    <message>
        <source>Лучшая попытка</source>
        <translation>Best attempt</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Все попытки</source>
        <translation>All attempts</translation>
    </message>
    <message>
        <source>Не дошли до конца</source>
        <translation>Did not reach the end</translation>
    </message>
    <message>
        <source>Среднее</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Медиана</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Стандартное отклонение</source>
        <translation>Standard deviation</translation>
    </message>
    <message>
        <source>Попыток для KR-20</source>
        <translation>Attempts for KR-20</translation>
    </message>
    <message>
        <source>KR-20</source>
        <translation>KR-20</translation>
    </message>
    <message>
        <source>Ошибка измерения</source>
        <translation>Standard error of measurement</translation>
    </message>
    <message>
        <source>нужно не меньше %1 попыток с одними и теми же вопросами, дошедших до конца, а их %2</source>
        <translation>at least %1 attempts with the same questions that reached the end are needed, and there are %2</translation>
    </message>
    <message>
        <source>в тесте меньше двух вопросов</source>
        <translation>the test has fewer than two questions</translation>
    </message>
    <message>
        <source>у всех попыток один и тот же балл</source>
        <translation>every attempt has the same score</translation>
    </message>
    <message>
        <source>Не дошли</source>
        <translation>Not reached</translation>
    </message>
    <message>
        <source>Корреляция</source>
        <translation>Correlation</translation>
    </message>
    <message>
        <source>Ответ %1</source>
        <translation>Answer %1</translation>
    </message>
    <message>
        <source>Ответ %1: доля</source>
        <translation>Answer %1: share</translation>
    </message>
    <message>
        <source>Ответ %1: верхние</source>
        <translation>Answer %1: upper</translation>
    </message>
    <message>
        <source>Ответ %1: нижние</source>
        <translation>Answer %1: lower</translation>
    </message>
    <message>
        <source>не задан</source>
        <translation>never asked</translation>
    </message>
    <message>
        <source>слишком лёгкий</source>
        <translation>too easy</translation>
    </message>
    <message>
        <source>слишком трудный</source>
        <translation>too hard</translation>
    </message>
    <message>
        <source>отрицательное различение: проверьте ключ</source>
        <translation>negative discrimination: check the key</translation>
    </message>
    <message>
        <source>слабое различение</source>
        <translation>poor discrimination</translation>
    </message>
    <message>
        <source>ответ %1 никто не выбрал</source>
        <translation>nobody chose answer %1</translation>
    </message>
    <message>
        <source>ответ %1 верхняя группа выбирает чаще верного</source>
        <translation>the upper group chooses answer %1 more often than the right one</translation>
    </message>
    <message>
        <source>Попыток учтено: %1; прерванных (не учтены): %2; не дошли до конца: %3</source>
        <translation>Attempts counted: %1; interrupted (not counted): %2; did not reach the end: %3</translation>
    </message>
    <message>
        <source>; студентов только с прерванными попытками: %1</source>
        <translation>; students with interrupted attempts only: %1</translation>
    </message>
    <message>
        <source>Правильных ответов: среднее %1, медиана %2, стандартное отклонение %3</source>
        <translation>Right answers: mean %1, median %2, standard deviation %3</translation>
    </message>
    <message>
        <source>. KR-20: %1, ошибка измерения %2 (по %3 попыткам, %4 вопросам)</source>
        <translation>. KR-20: %1, standard error of measurement %2 (over %3 attempts, %4 questions)</translation>
    </message>
    <message>
        <source>. KR-20 и ошибка измерения не вычислены: %1</source>
        <translation>. KR-20 and the standard error of measurement are not computed: %1</translation>
    </message>
    <message>
        <source>Доля</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Верхние</source>
        <translation>Upper group</translation>
    </message>
    <message>
        <source>Нижние</source>
        <translation>Lower group</translation>
    </message>
    <message>
        <source>Доля точного набора</source>
        <translation>Exact-set rate</translation>
    </message>
    <message>
        <source>Верные ответы</source>
        <translation>Right answers</translation>
    </message>
    <message>
        <source>Выбран</source>
        <translation>Chosen</translation>
    </message>
</context>
<context>
    <name>Results::AnswersDialog</name>
    <message>
        <source>Ответы: %1 %2, %3</source>
        <translation>Answers: %1 %2, %3</translation>
    </message>
    <message>
        <source>%1, %2: правильных ответов %3 из %4</source>
        <translation>%1, %2: %3 right answers of %4</translation>
    </message>
</context>
<context>
    <name>Results::EntriesModel</name>
    <message>
        <source>прерван</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>%1, строка %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message>
        <source>Дата и время</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Правильных ответов</source>
        <translation>Right answers</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1 %2 (?)</source>
        <translation>%1 %2 (?)</translation>
    </message>
    <message>
        <source>Дата не определена точно: по этой строке и другим строкам журнала нельзя сказать, что в «%1» день, а что месяц</source>
        <translation>The date is not certain: neither this line nor the other lines of the log tell which part of “%1” is the day and which the month</translation>
    </message>
    <message>
        <source>не завершён</source>
        <translation>not ended</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>%1 (удалена из журнала)</source>
        <translation>%1 (removed from the log)</translation>
    </message>
    <message>
        <source>удалена из журнала</source>
        <translation>removed from the log</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>%1 (не по ответам)</source>
        <translation>%1 (not by the answers)</translation>
    </message>
    <message>
        <source>Оценка не следует из числа правильных ответов, числа заданных вопросов и шкалы, записанных в подробностях этого теста</source>
        <translation>The grade does not follow from the right answers, the questions asked and the scale written in this test&apos;s details</translation>
    </message>
</context>
<context>
    <name>Results::GradeChart</name>
    <message>
        <source>прерван</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>Оценки</source>
        <translation>Grades</translation>
    </message>
</context>
<context>
    <name>Results::ItemChart</name>
    <message>
        <source>Вопрос %1</source>
        <translation>Question %1</translation>
    </message>
    <message>
        <source>Доля верных %1, различение %2</source>
        <translation>Facility %1, discrimination %2</translation>
    </message>
    <message>
        <source>Доля верных</source>
        <translation>Facility</translation>
    </message>
    <message>
        <source>Различение</source>
        <translation>Discrimination</translation>
    </message>
    <message>
        <source>слабое различение (&lt; %1)</source>
        <translation>poor discrimination (&lt; %1)</translation>
    </message>
    <message>
        <source>проверьте ключ (&lt; %1)</source>
        <translation>check the key (&lt; %1)</translation>
    </message>
    <message>
        <source>слишком трудные (&lt; %1)</source>
        <translation>too hard (&lt; %1)</translation>
    </message>
    <message>
        <source>слишком лёгкие (&gt; %1)</source>
        <translation>too easy (&gt; %1)</translation>
    </message>
    <message>
        <source>Доля верных и различение</source>
        <translation>Facility and discrimination</translation>
    </message>
</context>
<context>
    <name>Results::LogChangesDialog</name>
    <message>
        <source>строка изменена</source>
        <translation>line changed</translation>
    </message>
    <message>
        <source>строка удалена</source>
        <translation>line removed</translation>
    </message>
    <message>
        <source>журнал заменён другим файлом</source>
        <translation>log replaced by another file</translation>
    </message>
    <message>
        <source>Изменения журналов</source>
        <translation>Log changes</translation>
    </message>
    <message>
        <source>После чтения журналы не менялись.</source>
        <translation>The logs have not changed since they were read.</translation>
    </message>
    <message>
        <source>Эти строки журналов изменены или удалены после того, как были прочитаны. Результаты удалённых строк остаются в таблице с пометкой, пока изменения не забыты.</source>
        <translation>These log lines were changed or removed after they were read. The results of removed lines stay in the table, marked, until the changes are dismissed.</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Изменение</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Было</source>
        <translation>Was</translation>
    </message>
    <message>
        <source>Стало</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>&amp;Забыть изменения</source>
        <translation>&amp;Dismiss changes</translation>
    </message>
</context>
<context>
    <name>Results::MainWindow</name>
    <message>
        <source>Открыть п&amp;апку…</source>
        <translation>Open &amp;Folder…</translation>
    </message>
    <message>
        <source>Журнал лежит в сетевой папке: если в него пишут несколько машин, строки могут теряться. Один журнал на машину: ResultsLog=…/%h.txt</source>
        <translation>The log is in a network folder: if several machines write to it, lines can be lost. One log per machine: ResultsLog=…/%h.txt</translation>
    </message>
    <message>
        <source>Открыть папку с журналами</source>
        <translation>Open a Folder of Logs</translation>
    </message>
    <message>
        <source>Журналы результатов (*.txt *.log);;Все файлы (*)</source>
        <translation>Results logs (*.txt *.log);;All files (*)</translation>
    </message>
    <message>
        <source>Результаты тестов QVA</source>
        <translation>QVA Test Results</translation>
    </message>
    <message>
        <source>&amp;Студент:</source>
        <translation>&amp;Student:</translation>
    </message>
    <message>
        <source>&amp;Группа:</source>
        <translation>&amp;Group:</translation>
    </message>
    <message>
        <source>&amp;по</source>
        <translation>t&amp;o</translation>
    </message>
    <message>
        <source>&amp;Тесты:</source>
        <translation>&amp;Tests:</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Итоги по группам</source>
        <translation>Totals by group</translation>
    </message>
    <message>
        <source>Итоги показанных тестов:</source>
        <translation>Totals of the tests shown:</translation>
    </message>
    <message>
        <source>часть имени или фамилии</source>
        <translation>part of a first or last name</translation>
    </message>
    <message>
        <source>все группы</source>
        <translation>all groups</translation>
    </message>
    <message>
        <source>&amp;Даты с</source>
        <translation>&amp;Dates from</translation>
    </message>
    <message>
        <source>Даты с</source>
        <translation>Dates from</translation>
    </message>
    <message>
        <source>все</source>
        <translation>all</translation>
    </message>
    <message>
        <source>завершённые</source>
        <translation>finished</translation>
    </message>
    <message>
        <source>прерванные</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Открыть...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Экспорт в CSV...</source>
        <translation>&amp;Export to CSV...</translation>
    </message>
    <message>
        <source>&amp;Печать...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Печать в P&amp;DF...</source>
        <translation>Print to P&amp;DF...</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Нераспознанные строки...</source>
        <translation>&amp;Unreadable Lines...</translation>
    </message>
    <message>
        <source>(без группы)</source>
        <translation>(no group)</translation>
    </message>
    <message>
        <source>Всего</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Показано: %1 из %2</source>
        <translation>Shown: %1 of %2</translation>
    </message>
    <message numerus="yes">
        <source>Нераспознанных строк: %n</source>
        <translation>
            <numerusform>%n unreadable line</numerusform>
            <numerusform>%n unreadable lines</numerusform>
        </translation>
    </message>
    <message>
        <source>Открыть журналы</source>
        <translation>Open Logs</translation>
    </message>
    <message>
        <source>результаты.</source>
        <translation>results.</translation>
    </message>
    <message>
        <source>Экспорт в CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>студент: %1</source>
        <translation>student: %1</translation>
    </message>
    <message>
        <source>группа: %1</source>
        <translation>group: %1</translation>
    </message>
    <message>
        <source>даты: %1 — %2</source>
        <translation>dates: %1 – %2</translation>
    </message>
    <message>
        <source>тесты: %1</source>
        <translation>tests: %1</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Не удалось напечатать в файл
%1</source>
        <translation>Could not print to the file
%1</translation>
    </message>
    <message>
        <source>Печать в PDF</source>
        <translation>Print to PDF</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>%1: журналов пока нет, они появятся с первыми результатами машин</source>
        <translation>%1: no logs yet; they appear with the machines&apos; first results</translation>
    </message>
    <message>
        <source>&amp;Вопросы...</source>
        <translation>&amp;Questions...</translation>
    </message>
    <message>
        <source>Для этой строки нет журнала ответов.</source>
        <translation>There are no answer details for this row.</translation>
    </message>
    <message>
        <source>Т&amp;ест:</source>
        <translation>T&amp;est:</translation>
    </message>
    <message>
        <source>Попытк&amp;и:</source>
        <translation>Attempt&amp;s:</translation>
    </message>
    <message>
        <source>тест: %1, попытки: %2</source>
        <translation>test: %1, attempts: %2</translation>
    </message>
    <message>
        <source>Изменения &amp;журналов...</source>
        <translation>&amp;Log changes...</translation>
    </message>
    <message>
        <source>Показывать &amp;удалённые</source>
        <translation>Show re&amp;moved</translation>
    </message>
    <message>
        <source>&amp;Изменения журналов...</source>
        <translation>Lo&amp;g changes...</translation>
    </message>
    <message>
        <source>без удалённых из журналов</source>
        <translation>without results removed from logs</translation>
    </message>
    <message numerus="yes">
        <source>Журналы изменены после того, как были прочитаны: изменений %n. Результаты удалённых строк помечены в столбце «Журнал».</source>
        <translation>
            <numerusform>The logs changed after they were read: %n change. The results of removed lines are marked in the “Log” column.</numerusform>
            <numerusform>The logs changed after they were read: %n changes. The results of removed lines are marked in the “Log” column.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Results::QuestionsDialog</name>
    <message>
        <source>Вопросы</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>&amp;Тест:</source>
        <translation>&amp;Test:</translation>
    </message>
    <message>
        <source>&amp;Попытки:</source>
        <translation>&amp;Attempts:</translation>
    </message>
    <message>
        <source>&amp;Открыть файл вопросов…</source>
        <translation>&amp;Open question file…</translation>
    </message>
    <message>
        <source>&amp;Экспорт в CSV…</source>
        <translation>&amp;Export to CSV…</translation>
    </message>
    <message>
        <source>П&amp;ечать…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>%1 (SHA-256 %2…)</source>
        <translation>%1 (SHA-256 %2…)</translation>
    </message>
    <message>
        <source>В открытых журналах нет журналов ответов.</source>
        <translation>The open logs have no answer-details logs.</translation>
    </message>
    <message>
        <source>; нераспознанных строк в журналах ответов: %1</source>
        <translation>; unreadable lines in the answer-details logs: %1</translation>
    </message>
    <message>
        <source>Файл вопросов</source>
        <translation>Question file</translation>
    </message>
    <message>
        <source>Файлы вопросов (*.qva);;Все файлы (*)</source>
        <translation>Question files (*.qva);;All files (*)</translation>
    </message>
    <message>
        <source>Экспорт в CSV</source>
        <translation>Export to CSV</translation>
    </message>
    <message>
        <source>вопросы.csv</source>
        <translation>questions.csv</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
</context>
<context>
    <name>Results::UnreadableDialog</name>
    <message>
        <source>Нераспознанные строки</source>
        <translation>Unreadable Lines</translation>
    </message>
    <message>
        <source>Все строки журналов прочитаны.</source>
        <translation>Every line of the logs was read.</translation>
    </message>
    <message>
        <source>Эти строки не похожи на записи о тестах и не показаны:</source>
        <translation>These lines do not look like records of tests and are not shown:</translation>
    </message>
    <message>
        <source> в списке %1 из %2.</source>
        <translation> %1 of %2 are listed.</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>TestSheet</name>
    <message>
        <source>Фамилия</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Ответы: %1</source>
        <translation>Answers: %1</translation>
    </message>
    <message>
        <source>не отмечен</source>
        <translation>not marked</translation>
    </message>
    <message>
        <source>АБВГДЕЖЗИК</source>
        <translation>ABCDEFGHIJ</translation>
    </message>
    <message>
        <source>Отметьте все правильные ответы.</source>
        <translation>Mark every right answer.</translation>
    </message>
</context>
<context>
    <name>Tester</name>
    <message>
        <source>Обнаружена ошибка в файле с вопросами! Загрузка вопросов невозможна!</source>
        <translation>The question file has an error! The questions cannot be loaded!</translation>
    </message>
    <message>
        <source>правильный ответ не указан</source>
        <translation>no right answer is given</translation>
    </message>
    <message>
        <source>%1
Вопрос №%2 «%3»: %4.</source>
        <translation>%1
Question %2 “%3”: %4.</translation>
    </message>
    <message>
        <source>это не обычный файл, а папка, канал или устройство</source>
        <translation>this is not a regular file but a folder, a pipe or a device</translation>
    </message>
    <message>
        <source>файл слишком велик для файла с вопросами</source>
        <translation>the file is too large for a question file</translation>
    </message>
    <message>
        <source>файл создан более новой версией QVA, его откроет только она</source>
        <translation>the file was made by a newer QVA, and only that can open it</translation>
    </message>
    <message>
        <source>файл не удалось прочитать</source>
        <translation>the file could not be read</translation>
    </message>
    <message>
        <source>Файл с вопросами «%1» не открыт: %2.</source>
        <translation>The question file “%1” was not opened: %2.</translation>
    </message>
    <message>
        <source>раздел формата файла стоит не первым или повторён: файл испорчен</source>
        <translation>the file&apos;s format section is not its first section or comes twice: the file is damaged</translation>
    </message>
    <message>
        <source>у вопроса меньше %1 ответов</source>
        <translation>the question has fewer than %1 answers</translation>
    </message>
    <message>
        <source>у вопроса больше %1 ответов</source>
        <translation>the question has more than %1 answers</translation>
    </message>
    <message>
        <source>правильный ответ не один из ответов 1–%1</source>
        <translation>the right answer is none of the answers 1–%1</translation>
    </message>
</context>
<context>
    <name>Tester::ClassList</name>
    <message>
        <source>Список класса %1 не прочитан: имена не подсказываются.</source>
        <translation>The class list %1 was not read: names are not completed.</translation>
    </message>
</context>
<context>
    <name>Tester::Form1</name>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>&amp;Отмена</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Далее</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Вопрос:</source>
        <translation>Question:</translation>
    </message>
    <message>
        <source>Ответ №%1</source>
        <translation>Answer %1</translation>
    </message>
    <message>
        <source>Имя:</source>
        <translation>First name:</translation>
    </message>
    <message>
        <source>Фамилия:</source>
        <translation>Last name:</translation>
    </message>
    <message>
        <source>Группа:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>&amp;Начать тест</source>
        <translation>&amp;Start Test</translation>
    </message>
    <message>
        <source>Ваша оценка:</source>
        <translation>Your grade:</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Вопрос №%1 из %2:</source>
        <translation>Question %1 of %2:</translation>
    </message>
    <message>
        <source>Количество вопросов в тесте: %1</source>
        <translation>Questions in the test: %1</translation>
    </message>
    <message>
        <source>Правильных ответов: %1</source>
        <translation>Right answers: %1</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите остановить тестирование?</source>
        <translation>Are you sure you want to stop the test?</translation>
    </message>
    <message>
        <source>  осталось %1:%2</source>
        <translation>  %1:%2 left</translation>
    </message>
    <message>
        <source>Время вышло! %1</source>
        <translation>Time is up! %1</translation>
    </message>
    <message>
        <source>Файл настроек лаборатории %1 не прочитан (%2): его настройки не действуют.</source>
        <translation>The lab&apos;s settings file %1 was not read (%2): its settings are not in force.</translation>
    </message>
    <message>
        <source>В файле настроек лаборатории %1 неверные значения: %2.</source>
        <translation>The lab&apos;s settings file %1 holds values that are not valid: %2.</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>this is not a regular file</translation>
    </message>
    <message>
        <source>&amp;Следующий студент</source>
        <translation>&amp;Next Student</translation>
    </message>
    <message>
        <source>QVA открывает тесты только из папки %1.</source>
        <translation>QVA opens tests only from the folder %1.</translation>
    </message>
    <message>
        <source>Введите имя.</source>
        <translation>Enter the first name.</translation>
    </message>
    <message>
        <source>Введите фамилию.</source>
        <translation>Enter the last name.</translation>
    </message>
    <message>
        <source>Введите группу.</source>
        <translation>Enter the group.</translation>
    </message>
    <message>
        <source>&amp;Мои ошибки</source>
        <translation>&amp;My mistakes</translation>
    </message>
    <message>
        <source>Мои ошибки</source>
        <translation>My mistakes</translation>
    </message>
</context>
<context>
    <name>Tester::Logs</name>
    <message>
        <source>ошибка %1 (%2)</source>
        <translation>error %1 (%2)</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>по этому пути находится папка</source>
        <translation>there is a folder at this path</translation>
    </message>
    <message>
        <source>папка не существует</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>превышена квота диска</source>
        <translation>the disk quota is exceeded</translation>
    </message>
    <message>
        <source>файл достиг наибольшего допустимого размера</source>
        <translation>the file has reached the largest size allowed</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>по этому пути находится не обычный файл</source>
        <translation>there is something other than a regular file at this path</translation>
    </message>
    <message>
        <source>файл не удалось создать в этой папке: %1</source>
        <translation>the file could not be created in this folder: %1</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>запись на диск не подтверждена: </source>
        <translation>the write to the disk was not confirmed: </translation>
    </message>
    <message>
        <source>; в конце файла могла остаться часть строки</source>
        <translation>; part of a line may be left at the end of the file</translation>
    </message>
    <message>
        <source>Результат теста не сохранён! Не удалось записать его в файл «%1»: %2. Сообщите об этом преподавателю.</source>
        <translation>The test result was not saved! It could not be written to the file “%1”: %2. Tell your teacher.</translation>
    </message>
    <message>
        <source>Подробности ответов не сохранены! Не удалось записать их в файл «%1»: %2. Сообщите об этом преподавателю.</source>
        <translation>The answer details were not saved! They could not be written to the file “%1”: %2. Tell your teacher.</translation>
    </message>
    <message>
        <source>Результат теста, возможно, не сохранён! Запись в файл «%1» не закончилась за %2 с. Сообщите об этом преподавателю.</source>
        <translation>The test result may not have been saved! The write to the file “%1” did not finish within %2 s. Tell your teacher.</translation>
    </message>
    <message>
        <source>Результат теста пока не записан в файл «%1»: %2. Он сохранён на этом компьютере и будет записан туда, как только это станет возможно.</source>
        <translation>The test result is not in the file “%1” yet: %2. It is kept on this computer and will be written there as soon as that is possible.</translation>
    </message>
    <message>
        <source>более ранние результаты этого компьютера ещё ждут записи в него</source>
        <translation>earlier results of this computer are still waiting to be written to it</translation>
    </message>
    <message>
        <source>её не удалось найти (%1)</source>
        <translation>it cannot be found (%1)</translation>
    </message>
    <message>
        <source>это не папка (ссылка или файл)</source>
        <translation>it is no folder (a link or a file)</translation>
    </message>
    <message>
        <source>её владелец не root и не %1</source>
        <translation>its owner is neither root nor %1</translation>
    </message>
    <message>
        <source>её группа не %1</source>
        <translation>its group is not %1</translation>
    </message>
    <message>
        <source>у неё нет битов setgid и sticky (права %1)</source>
        <translation>it is not setgid and sticky (mode %1)</translation>
    </message>
    <message>
        <source>QVA: папка «%1» для результатов, ещё не записанных в журнал, не такая, какой её создаёт пакет: %2. Результаты в ней не сохраняются.</source>
        <translation>QVA: the folder “%1” for results not yet written to their log is not as the package makes it: %2. No result is kept there.</translation>
    </message>
</context>
<context>
    <name>Tester::MistakesReview</name>
    <message>
        <source>Мои ошибки</source>
        <translation>My mistakes</translation>
    </message>
    <message>
        <source>&amp;Вопросы:</source>
        <translation>&amp;Questions:</translation>
    </message>
    <message>
        <source>Вопросы с ошибками</source>
        <translation>Questions with mistakes</translation>
    </message>
    <message>
        <source>Вопрос %1</source>
        <translation>Question %1</translation>
    </message>
    <message>
        <source>Нет ответа</source>
        <translation>No answer</translation>
    </message>
    <message>
        <source>Неверный ответ</source>
        <translation>Wrong answer</translation>
    </message>
    <message>
        <source>Вопрос и &amp;ваш ответ:</source>
        <translation>Question and &amp;your answer:</translation>
    </message>
    <message>
        <source>Вопрос и ваш ответ</source>
        <translation>Question and your answer</translation>
    </message>
    <message>
        <source>&amp;Следующий студент</source>
        <translation>&amp;Next Student</translation>
    </message>
    <message>
        <source>Следующий студент</source>
        <translation>Next Student</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Вы не дали ответа.</source>
        <translation>You gave no answer.</translation>
    </message>
    <message>
        <source>Ваш ответ (неверный): %1</source>
        <translation>Your answer (wrong): %1</translation>
    </message>
    <message>
        <source>Вопрос %1 из %2</source>
        <translation>Question %1 of %2</translation>
    </message>
    <message>
        <source>Ваши ответы (неверно: засчитываются только все правильные ответы и только они):</source>
        <translation>Your answers (wrong: only all the right answers and no others count):</translation>
    </message>
</context>
<context>
    <name>Tester::TestPlan</name>
    <message>
        <source>вопросы выбраны случайно из %1</source>
        <translation>questions drawn at random from %1</translation>
    </message>
    <message>
        <source>вопросы и ответы в случайном порядке</source>
        <translation>questions and answers in random order</translation>
    </message>
    <message>
        <source>вопросы в случайном порядке</source>
        <translation>questions in random order</translation>
    </message>
    <message>
        <source>ответы в случайном порядке</source>
        <translation>answers in random order</translation>
    </message>
    <message>
        <source>время на тест: %1 мин.</source>
        <translation>time for the test: %1 min</translation>
    </message>
    <message>
        <source>оценка 3 от %1 %, 4 от %2 %, 5 от %3 % правильных ответов</source>
        <translation>grade 3 from %1 %, 4 from %2 %, 5 from %3 % right answers</translation>
    </message>
</context>
</TS>
