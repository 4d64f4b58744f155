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
</context>
<context>
    <name>Results</name>
    <message>
        <source>%1: это файл журнала %2; CSV не записан, журнал оставлен как есть</source>
        <translation>%1: this is the log %2; no CSV was written, the log is left as it was</translation>
    </message>
</context>
<context>
    <name>Tester::ResultsLog</name>
    <message>
        <source>файл не удалось создать в этой папке: %1</source>
        <translation>the file could not be created in this folder: %1</translation>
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
        <translation>Questions %1 have no text: in the question file such questions are lost with their answers.</translation>
    </message>
    <message>
        <source>У вопросов %1 одинаковый текст %2: в файле с вопросами они станут одним вопросом, и останутся только ответы вопроса %3.</source>
        <translation>Questions %1 have the same text %2: in the question file they become one question, and only the answers of question %3 remain.</translation>
    </message>
    <message>
        <source>Тексты вопросов %1 (%2) различаются только регистром букв: программы для Windows прочтут их как один вопрос, с ответами вопроса %3.</source>
        <translation>The texts of questions %1 (%2) differ only in letter case: the Windows programs read them as one question, with the answers of question %3.</translation>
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
        <translation>Question %1 has the same text as the one deleted: it is deleted with it.</translation>
    </message>
    <message>
        <source>У вопросов %1 тот же текст, что у удаляемого: они будут удалены вместе с ним.</source>
        <translation>Questions %1 have the same text as the one deleted: they are deleted with it.</translation>
    </message>
    <message>
        <source>И ещё замечаний: %1.</source>
        <translation>And %1 more.</translation>
    </message>
</context>
</TS>
