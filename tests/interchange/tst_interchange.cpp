// Import and export of question banks: each format's rules on a fixture of our own,
// the report of every kind of question a question file cannot take, the encodings,
// hostile files, and the round trip of random sets through every format.

#include "interchange.h"
#include "questionrows.h"
#include "questionshape.h"
#include "roundtripsets.h"
#include "testfiles.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using Interchange::Format;
using QuestionRows::rowsOf;
using TestQuestions::shaped;

// Feeds fixtures, byte strings and question lists to importFile, importBytes and exportSet, and
// compares the questions, the notes and the written bytes with literals. Questions are compared as
// one-line rows, in two forms that must not be mixed: RoundTripSets::rows counts right answers
// from 1 and joins them with '+', while rowsOf and setOf work on FourAnswerColumns and count from
// 0. Notes are compared as the Russian sentences the user reads, so a change of wording has to be
// made here too. The two declarations let formats and questions be columns of the data tables.
Q_DECLARE_METATYPE(Interchange::Format)
Q_DECLARE_METATYPE(Question)

namespace {

// The data folder is fixed when the test is compiled, so the test does not depend on the folder it
// is started from.
QString fixture(const char* name) {
    return QStringLiteral(QVA_TEST_DATA "/interchange/") + QString::fromUtf8(name);
}

// Keeps the order of the notes, so comparing two such lists checks their sequence as well as their
// wording.
QStringList noteTexts(const QList<Interchange::Note>& notes) {
    QStringList texts;
    for (const Interchange::Note& note : notes)
        texts << note.text();
    return texts;
}

// The final number counts from 0: the 1 here points at "4", the second answer. The same question
// in the fixture table ends in 2.
const QString addition = QStringLiteral("Сколько будет 2+2?|3|4|5|22|1");
// Gathers characters that mean something in one format or another: braces, '=', '~', ':', '#',
// double quotes and a backslash. It serves both the decoding test and the test of escapes.
const QString signs = QStringLiteral("Что означает {x} = y: ~ и #?|Фигурные скобки {}|Знак "
                                     "\"равно\" =|Решётка #|Обратная косая черта \\|3");
const QString capital = QStringLiteral("Какой город — столица России?|Москва|Казань|Тверь|Омск|0");

// Numbers from 1 to make answers that differ from one another: numbered("да", 2) gives "да 1" and
// "да 2".
QStringList numbered(const QString& stem, int count) {
    QStringList answers;
    for (int i = 1; i <= count; ++i)
        answers << QStringLiteral("%1 %2").arg(stem).arg(i);
    return answers;
}

// The reason alone, without the question's number and line. Tests compare it with reason.text or
// put the prefix in front themselves.
const QString allOrNothing = QStringLiteral(
    "правильных ответов несколько: вопрос засчитывается, только если выбраны все они и никакой "
    "другой");
// A note about the whole set, so it has no question number; %1 takes how many questions lose their
// order.
const QString fixedOrderLost = QStringLiteral(
    "закреплённый порядок ответов не сохранится: формат его не хранит (вопросов: %1)");

} // namespace

// The class has no fields: tests share only the constants above, so they can be run singly or in
// any order.
class TestInterchange : public QObject {
    Q_OBJECT

private slots:
    void readsFixtureOfEachFormat_data();
    void readsFixtureOfEachFormat();
    void reportsEachKindOfUnfitQuestion_data();
    void reportsEachKindOfUnfitQuestion();
    void decodesEveryEncodingOfTheSameText_data();
    void decodesEveryEncodingOfTheSameText();
    void xmlDeclarationEncodingWins();
    void brokenXmlKeepsQuestionsBeforeTheFault();
    void refusesHostileFiles();
    void unterminatedQuoteIsReportedAndTheRestRead();
    void writesEachFormatsEscapes_data();
    void writesEachFormatsEscapes();
    void reportsTextsAFormatCannotHold();
    void csvCellsThatLookLikeFormulasSurvive();
    void roundTripOfRandomSets_data();
    void roundTripOfRandomSets();
    void everyShapeTravelsThroughEachFormat_data();
    void everyShapeTravelsThroughEachFormat();
    void exportCountsTheFixedOrdersLost();
    void weightsGiveRightAnswersOrTheirReason_data();
    void weightsGiveRightAnswersOrTheirReason();
    void csvRowsOfAnyWidth_data();
    void csvRowsOfAnyWidth();
    void writesEachShapeAsItsFormatHoldsIt_data();
    void writesEachShapeAsItsFormatHoldsIt();
};

void TestInterchange::readsFixtureOfEachFormat_data() {
    // The three questions every format's fixture starts with.
    const QStringList threeQuestions{
        QStringLiteral("Сколько будет 2+2?|3|4|5|22|2"),
        QStringLiteral("Что означает {x} = y: ~ и #?|Фигурные скобки {}|Знак \"равно\" =|Решётка "
                       "#|Обратная косая черта \\|4"),
        QStringLiteral("Какой город — столица России?|Москва|Казань|Тверь|Омск|1")};
    // The format is not a column, since importFile gets only a path. Rows count right answers from
    // 1 and end in "fixed" where answers keep their places.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("notes");
    // Notes number the questions as they stand in the file, skipped ones included: four rows come
    // out, yet the notes speak of questions 5 and 6.
    QTest::newRow("aiken")
        << fixture("questions-aiken.txt")
        << threeQuestions + QStringList{QStringLiteral("Лишний вариант здесь|1|2|3|4|5|1")}
        << QStringList{
               QStringLiteral(
                   "вопрос 3 (строка 14): переводы строк в тексте вопроса заменены пробелами"),
               QStringLiteral("пропущен вопрос 5 (строка 30): нет правильного ответа"),
               QStringLiteral(
                   "пропущен вопрос 6 (строка 36): правильного ответа «F» нет среди вариантов")};
    // Six rows come out although question 6 is skipped, so the last row is the seventh question:
    // an unclosed brace costs only its own question. A true/false question comes in as "Верно" and
    // "Неверно" with fixed places.
    QTest::newRow("gift")
        << fixture("questions.gift")
        << threeQuestions + QStringList{QStringLiteral("Земля круглая.|Верно|Неверно|1|fixed"),
                                        QStringLiteral("Выберите чётные|2|4|3|5|1+2"),
                                        QStringLiteral("Пять вариантов|1|2|3|4|5|1")}
        << QStringList{
               QStringLiteral("вопрос 3 (строка 14): пометка формата [html] убрана"),
               QStringLiteral(
                   "вопрос 3 (строка 14): HTML в тексте вопроса заменён простым текстом"),
               QStringLiteral(
                   "вопрос 3 (строка 14): переводы строк в тексте вопроса заменены пробелами"),
               QStringLiteral("вопрос 5 (строка 18): правильных ответов несколько: вопрос "
                              "засчитывается, только если выбраны все они и никакой другой"),
               QStringLiteral("пропущен вопрос 6 (строка 20): фигурная скобка «{» не закрыта")};
    // The same three questions and the same true/false row as in GIFT, though XML stores them
    // quite differently. Notes on one question have a set order: HTML in its text, HTML in its
    // answers, then line breaks.
    QTest::newRow("moodle xml")
        << fixture("questions-moodle.xml")
        << threeQuestions + QStringList{QStringLiteral("Земля круглая.|Верно|Неверно|1|fixed"),
                                        QStringLiteral("Выберите чётные|2|4|3|5|1+2"),
                                        QStringLiteral("Три варианта|1|2|3|1")}
        << QStringList{
               QStringLiteral("вопрос 1 (строка 7): HTML в тексте вопроса заменён простым текстом"),
               QStringLiteral(
                   "вопрос 3 (строка 24): HTML в тексте вопроса заменён простым текстом"),
               QStringLiteral("вопрос 3 (строка 24): HTML в ответе 1 заменён простым текстом"),
               QStringLiteral(
                   "вопрос 3 (строка 24): переводы строк в тексте вопроса заменены пробелами"),
               QStringLiteral("вопрос 5 (строка 37): правильных ответов несколько: вопрос "
                              "засчитывается, только если выбраны все они и никакой другой")};
    // Questions 6 and 7 are skipped and six rows remain, so the last one is question 8: reading
    // goes on after the row with the open quote. Answers such as "=1+1" have to arrive as plain
    // text.
    QTest::newRow("csv, windows-1251")
        << fixture("questions-cp1251.csv")
        << threeQuestions + QStringList{QStringLiteral("Пять вариантов|1|2|3|4|5|1"),
                                        QStringLiteral("Формулы|=1+1|+2|-3|@4|1"),
                                        QStringLiteral("Последний|а|б|в|г|1")}
        << QStringList{
               QStringLiteral(
                   "вопрос 3 (строка 4): переводы строк в тексте вопроса заменены пробелами"),
               QStringLiteral("пропущен вопрос 6 (строка 9): нет правильного ответа"),
               QStringLiteral("пропущен вопрос 7 (строка 10): кавычка не закрыта")};
    // The notes name answers 1, 2 and 4 but not 3, so a reader that reported the whole question's
    // answers alike would fail here.
    QTest::newRow("gift, answers of an html question")
        << fixture("gift-html-answers.gift")
        << QStringList{QStringLiteral("Что такое ячейка?|измерение, ячейка|строка|столбец|лист|1")}
        << QStringList{
               QStringLiteral("вопрос 1 (строка 2): пометка формата [html] убрана"),
               QStringLiteral("вопрос 1 (строка 2): HTML в тексте вопроса заменён простым текстом"),
               QStringLiteral("вопрос 1 (строка 2): HTML в ответе 1 заменён простым текстом"),
               QStringLiteral("вопрос 1 (строка 2): HTML в ответе 2 заменён простым текстом"),
               QStringLiteral("вопрос 1 (строка 2): HTML в ответе 4 заменён простым текстом")};
    // The empty list of notes matters as much as the rows: the category line must neither swallow
    // the question after it nor be reported as a question.
    QTest::newRow("gift, a question on the line after a category")
        << fixture("gift-category-then-question.gift")
        << QStringList{QStringLiteral("Единица скорости в СИ?|м/с|км/ч|узел|мах|1"),
                       QStringLiteral("Символ железа?|Fe|Ж|Ir|F|1")}
        << QStringList{};
    // One note for four answers: a marker before an answer is dropped silently, and only the
    // answer whose HTML was really replaced is told.
    QTest::newRow("gift, a format marker before each answer")
        << fixture("gift-answer-markers.gift")
        << QStringList{QStringLiteral("Какого цвета небо?|blue|red|green|yellow|1")}
        << QStringList{
               QStringLiteral("вопрос 1 (строка 1): HTML в ответе 3 заменён простым текстом")};
    // Since no blank is required after an option's letter, "Т.е." inside the second question has
    // the shape of an option too. It has to stay part of the text.
    QTest::newRow("aiken, options without a blank after the letter")
        << fixture("aiken-no-blank-after-letter.txt")
        << QStringList{QStringLiteral("Столица Германии?|Берлин|Мюнхен|Гамбург|Кёльн|1"),
                       QStringLiteral("Кто написал «Мать»? Т.е. какой "
                                      "писатель?|Горький|Толстой|Чехов|Пушкин|1")}
        << QStringList{QStringLiteral(
               "вопрос 2 (строка 8): переводы строк в тексте вопроса заменены пробелами")};
    // Questions of three and of four answers come from one file here, and "1+3" shows that this
    // layout can name several right answers.
    QTest::newRow("csv, moodle's 13 columns")
        << fixture("moodle-style-13-columns.csv")
        << QStringList{QStringLiteral("Какая команда печатает файл?|print|ptr|lpr|никакая|3"),
                       QStringLiteral("Что делает mknod myfifo p?|создаёт канал|удаляет "
                                      "файл|создаёт устройство|ничего|1+3"),
                       QStringLiteral("Три варианта?|да|нет|может быть|1")}
        << QStringList{
               QStringLiteral("вопрос 2 (строка 3): правильных ответов несколько: вопрос "
                              "засчитывается, только если выбраны все они и никакой другой")};
    QTest::newRow("csv, moodle's 7 columns")
        << fixture("moodle-style-7-columns.csv")
        << QStringList{QStringLiteral(
                           "Какая команда показывает имя системы?|os|unix|kernel|uname|4"),
                       QStringLiteral("Какая команда меняет владельца?|chmod|chown|chgrp|ls|2")}
        << QStringList{};
    // Shows where the line runs: an answer that is nothing but a picture costs the whole question,
    // while a picture within the question's text is dropped and the question kept.
    QTest::newRow("moodle xml, a picture for an answer")
        << fixture("moodle-picture-answer.xml")
        << QStringList{QStringLiteral("Что на рисунке?|Кошка|Собака|Мышь|Птица|1")}
        << QStringList{QStringLiteral("пропущен вопрос 1 (строка 3): ответ 4 — только рисунок, а "
                                      "файл с вопросами рисунков не хранит"),
                       QStringLiteral("вопрос 2 (строка 14): рисунок из текста вопроса убран: файл "
                                      "с вопросами рисунков не хранит"),
                       QStringLiteral(
                           "вопрос 2 (строка 14): HTML в тексте вопроса заменён простым текстом")};
}

void TestInterchange::readsFixtureOfEachFormat() {
    QFETCH(QString, file);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, notes);
    const Interchange::Imported imported = Interchange::importFile(file);
    // Checked first, so that a refused file fails with its reason and not with a puzzling
    // difference between lists of rows.
    QCOMPARE(imported.refusal, QString());
    QCOMPARE(RoundTripSets::rows(imported.questions), rows);
    QCOMPARE(noteTexts(imported.notes), notes);
}

void TestInterchange::reportsEachKindOfUnfitQuestion_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("note");
    const auto csv = [](const char* name, const char* row, const char* note) {
        QTest::newRow(name) << Format::Csv << QByteArray("Первый;1;2;3;4;1\n") + row
                            << QString::fromUtf8(note);
    };
    // The last field is the right answer, which leaves one answer, below the least of two.
    csv("one answer", "В;1;1",
        "пропущен вопрос 2 (строка 2): вариантов ответа: 1, а нужно от 2 до 10");
    csv("no answer", "В", "пропущен вопрос 2 (строка 2): нет вариантов ответа");
    csv("eleven answers", "В;1;2;3;4;5;6;7;8;9;10;11;1",
        "пропущен вопрос 2 (строка 2): вариантов ответа: 11, а нужно от 2 до 10");
    // "Д" would be the fifth answer, but the question has four, so the note offers 1 to 4 or the
    // letters up to "Г".
    csv("right answer out of range", "В;1;2;3;4;Д",
        "пропущен вопрос 2 (строка 2): правильный ответ «Д» — не номер от 1 до 4 и не буква А–Г "
        "(A–D)");
    csv("no question text", " ;1;2;3;4;1", "пропущен вопрос 2 (строка 2): нет текста вопроса");
    // Blanks at the edges are taken off before texts are compared, so " Первый " is the same
    // question as "Первый".
    csv("same text as an earlier question", " Первый ;1;2;3;4;1",
        "пропущен вопрос 2 (строка 2): тот же текст, что у вопроса 1");
    // The counterpart of the row above: with a text of its own the question is kept, and the lost
    // blanks are only told.
    csv("blanks at the edges", " Второй ;1;2;3;4;1",
        "вопрос 2 (строка 2): пробелы по краям текста вопроса убраны");
    csv("line break in an answer", "Второй;1;\"2\n2\";3;4;1",
        "вопрос 2 (строка 2): переводы строк в ответе 2 заменены пробелами");
    // The length is passed explicitly because a QByteArray made from a plain literal would end at
    // the NUL and the rest of the row would be lost. The 1 taken off is the literal's own closing
    // NUL.
    QTest::newRow("nul ends a text")
        << Format::Csv
        << QByteArray("Вопрос\0 остаток;1;2;3;4;1", sizeof("Вопрос\0 остаток;1;2;3;4;1") - 1)
        << QStringLiteral("вопрос 1 (строка 1): текст вопроса обрезан на символе NUL");

    // For questions whose kind has no place in a question file; only the name of the kind changes
    // from note to note.
    const auto gift = [](const char* name, const char* question, const char* kind) {
        QTest::newRow(name) << Format::Gift << QByteArray(question)
                            << QStringLiteral(
                                   "пропущен вопрос 1 (строка 1): вопрос другого типа (%1)")
                                   .arg(QString::fromUtf8(kind));
    };
    gift("gift short answer", "Столица? {=Москва =москва}", "короткий ответ");
    gift("gift matching", "Пары {=a -> 1 =b -> 2 =c -> 3}", "на соответствие");
    gift("gift numeric", "Сколько? {#4:0.5}", "числовой ответ");
    // Empty braces and no braces at all are different kinds in GIFT: this one is an essay, the
    // description below has nothing to answer.
    gift("gift essay", "Напишите {}", "эссе");
    gift("gift description", "Просто текст", "описание без вариантов ответа");
    QTest::newRow("gift twelve answers")
        << Format::Gift << QByteArray("Много {=1 ~2 ~3 ~4 ~5 ~6 ~7 ~8 ~9 ~10 ~11 ~12}")
        << QStringLiteral("пропущен вопрос 1 (строка 1): вариантов ответа: 12, а нужно от 2 до 10");
    // Options go on to the letter K, so the reader has to collect all eleven before it can report
    // the count. Stopping at the limit of ten would give another note.
    QTest::newRow("aiken eleven options")
        << Format::Aiken
        << QByteArray("Много\nA. 1\nB. 2\nC. 3\nD. 4\nE. 5\nF. 6\nG. 7\nH. 8\nI. 9\nJ. 10\n"
                      "K. 11\nANSWER: A\n")
        << QStringLiteral("пропущен вопрос 1 (строка 1): вариантов ответа: 11, а нужно от 2 до 10");
    // Two '=' in GIFT mean that either answer will do, whereas the question file asks for all
    // right answers together. Taking the question over would change how it is graded, so it is
    // skipped.
    QTest::newRow("gift several right")
        << Format::Gift << QByteArray("Выберите {=1 =2 ~3 ~4}")
        << QStringLiteral("пропущен вопрос 1 (строка 1): верен любой из нескольких ответов, а в "
                          "тесте верны все отмеченные вместе");
    // Text after the closing brace makes this a question with a gap. It is taken, so the note
    // lacks "пропущен" and only tells how the gap is shown.
    QTest::newRow("gift missing word")
        << Format::Gift << QByteArray("Москва {=столица ~деревня ~река ~гора} России.")
        << QStringLiteral("вопрос 1 (строка 1): место ответа в тексте вопроса обозначено «_____»");
    // The fractions are all 0, so no answer counts as right.
    QTest::newRow("moodle without a right answer")
        << Format::MoodleXml
        << QByteArray("<quiz><question type=\"multichoice\"><questiontext format=\"plain_text\">"
                      "<text>В</text></questiontext><answer fraction=\"0\"><text>1</text></answer>"
                      "<answer fraction=\"0\"><text>2</text></answer><answer fraction=\"0\"><text>3"
                      "</text></answer><answer fraction=\"0\"><text>4</text></answer></question>"
                      "</quiz>")
        << QStringLiteral("пропущен вопрос 1 (строка 1): нет правильного ответа");
}

void TestInterchange::reportsEachKindOfUnfitQuestion() {
    QFETCH(Format, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, note);
    // Asks only that the note is among those given, not that it is alone; on failure the whole
    // list is printed.
    const QStringList notes = noteTexts(Interchange::importBytes(format, bytes).notes);
    QVERIFY2(notes.contains(note), qPrintable(notes.join(u'\n')));
}

void TestInterchange::decodesEveryEncodingOfTheSameText_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The fixture is read as UTF-8 and encoded anew for the rows, so they differ in encoding
    // alone.
    const QString text = QString::fromUtf8(TestFiles::readBytes(fixture("questions-aiken.txt")));
    // The encoder writes no byte-order mark by default, which is why the UTF-16 rows put theirs in
    // front by hand.
    const auto encoded = [&](const char* encoding) {
        QStringEncoder encoder(encoding);
        return QByteArray(encoder.encode(text));
    };
    QTest::newRow("utf-8 with its mark") << "\xEF\xBB\xBF" + text.toUtf8();
    QTest::newRow("utf-16 little-endian with its mark") << "\xFF\xFE" + encoded("UTF-16LE");
    QTest::newRow("utf-16 big-endian with its mark") << "\xFE\xFF" + encoded("UTF-16BE");
    // This encoding has no mark, so it has to be recognised from the bytes themselves.
    QTest::newRow("windows-1251") << encoded("windows-1251");
}

void TestInterchange::decodesEveryEncodingOfTheSameText() {
    QFETCH(QByteArray, bytes);
    // The fixture goes on after these three questions, but the later ones add nothing about
    // decoding. first(3) requires at least three rows. They count right answers from 0, as the
    // constants do.
    QCOMPARE(rowsOf(FourAnswerColumns::of(Interchange::importBytes(Format::Aiken, bytes).questions))
                 .first(3),
             (QStringList{addition, signs, capital}));
}

void TestInterchange::xmlDeclarationEncodingWins() {
    // KOI8-R bytes are not UTF-8, and read as Windows-1251 they would be other letters.
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\n<quiz><question type=\"multichoice\">"
        "<questiontext format=\"plain_text\"><text>Столица?</text></questiontext>"
        "<answer fraction=\"100\"><text>Москва</text></answer><answer fraction=\"0\"><text>Тверь"
        "</text></answer><answer fraction=\"0\"><text>Омск</text></answer><answer fraction=\"0\">"
        "<text>Казань</text></answer></question></quiz>");
    // The declaration is plain ASCII and has the same bytes in KOI8-R, so a reader can find the
    // encoding's name before it decodes the rest.
    QStringEncoder koi8("KOI8-R");
    const QByteArray bytes = koi8.encode(xml);
    QCOMPARE(
        rowsOf(FourAnswerColumns::of(Interchange::importBytes(Format::MoodleXml, bytes).questions)),
        QStringList{QStringLiteral("Столица?|Москва|Тверь|Омск|Казань|0")});
}

void TestInterchange::brokenXmlKeepsQuestionsBeforeTheFault() {
    const QByteArray bytes =
        "<quiz>\n<question type=\"multichoice\"><questiontext format=\"plain_text\"><text>В"
        "</text></questiontext><answer fraction=\"100\"><text>1</text></answer><answer><text>2"
        "</text></answer><answer><text>3</text></answer><answer><text>4</text></answer>"
        "</question>\n<question type=\"multichoice\"><questiontext><text>Обрыв\n";
    const Interchange::Imported imported = Interchange::importBytes(Format::MoodleXml, bytes);
    QCOMPARE(rowsOf(FourAnswerColumns::of(imported.questions)),
             QStringList{QStringLiteral("В|1|2|3|4|0")});
    // The break is told once; the half-read second question does not get a note of its own.
    QCOMPARE(imported.notes.size(), 1);
    // Only the start is compared, since the remainder is the XML parser's own message.
    QVERIFY(imported.notes[0].text().startsWith(QStringLiteral("строка 4: ошибка XML: ")));
}

void TestInterchange::refusesHostileFiles() {
    // A billion laughs: ten entities of ten each, a gigabyte once expanded.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY l0 \"ха\">\n";
    // Entity l1 names l0 ten times, l2 names l1 ten times, and so on, so l9 stands for 10^9 copies
    // of l0 while the file itself stays small.
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + QByteArray::number(i - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<quiz><question type=\"multichoice\"><questiontext><text>&l9;</text>"
              "</questiontext></question></quiz>\n";
    const Interchange::Imported xml = Interchange::importBytes(Format::MoodleXml, laughs);
    QCOMPARE(FourAnswerColumns::of(xml.questions).size(), 0);
    // The refusal has to name the DOCTYPE: it is the declaration that is turned down, not the size
    // of the expanded text.
    QVERIFY(xml.refusal.contains(QStringLiteral("DOCTYPE")));

    // An undeclared entity is an error, not a silent gap in a text.
    QVERIFY(!Interchange::importBytes(Format::MoodleXml, "<quiz>&x;</quiz>").notes.isEmpty());

    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("bank.csv"));
    QFile file(huge);
    // 100 << 20 is 104857600 bytes, well over the limit of 64 MB. resize sets the length without
    // this test having to write the content.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(100) << 20));
    file.close();
    const Interchange::Imported large = Interchange::importFile(huge);
    QCOMPARE(large.refusal, QStringLiteral("файл больше 64 МБ: такие файлы не импортируются"));

    // A folder and a missing path have refusals of their own, so the user learns which mistake it
    // was.
    QCOMPARE(Interchange::importFile(dir.path()).refusal,
             QStringLiteral("это не файл, а папка или устройство"));
    QCOMPARE(Interchange::importFile(dir.filePath(QStringLiteral("none.txt"))).refusal,
             QStringLiteral("файла нет"));
}

void TestInterchange::unterminatedQuoteIsReportedAndTheRestRead() {
    // The quote would make the rest of the file one field: the row is given up at its
    // line and every row after it is still read.
    QByteArray bytes = "\"Незакрытая;1;2;3;4;1\n";
    constexpr int rows = 20000;
    for (int i = 0; i < rows; ++i)
        bytes += "Вопрос " + QByteArray::number(i) + ";1;2;3;4;1\n";
    // The 20000 rows after the quote are plain CSV, numbered from 0 in their text.
    const Interchange::Imported imported = Interchange::importBytes(Format::Csv, bytes);
    QCOMPARE(noteTexts(imported.notes),
             QStringList{QStringLiteral("пропущен вопрос 1 (строка 1): кавычка не закрыта")});
    QCOMPARE(FourAnswerColumns::of(imported.questions).size(), rows);
    // The last row is "Вопрос 19999". With the count above, it shows that the end of the file was
    // reached and the order kept; its "1" in the file has become 0 here.
    QCOMPARE(rowsOf(FourAnswerColumns::of(imported.questions)).last(),
             QStringLiteral("Вопрос %1|1|2|3|4|0").arg(rows - 1));
}

// Expected bytes are given whole, so blanks, line ends and the order of elements count too. The
// rows write one question, the one in signs, whose right answer is the fourth.
void TestInterchange::writesEachFormatsEscapes_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("expected");
    // Aiken has no escapes, so the special characters go out as they are. Index 3 becomes the
    // letter D, and an empty line closes the question.
    QTest::newRow("aiken") << Format::Aiken
                           << QByteArray("Что означает {x} = y: ~ и #?\nA. Фигурные скобки {}\n"
                                         "B. Знак \"равно\" =\nC. Решётка #\nD. Обратная косая "
                                         "черта \\\nANSWER: D\n\n");
    // A backslash goes before braces, '=', ':', '~', '#' and before a backslash itself, while
    // double quotes stay as they are. '=' marks the right answer and '~' the wrong ones; the title
    // between the colons is the question's number.
    QTest::newRow("gift") << Format::Gift
                          << QByteArray("::1:: Что означает \\{x\\} \\= y\\: \\~ и \\#? {\n"
                                        "~Фигурные скобки \\{\\}\n~Знак \"равно\" \\=\n"
                                        "~Решётка \\#\n=Обратная косая черта \\\\\n}\n\n");
    // Only the cell with double quotes is quoted, with the quotes inside it doubled. The file
    // starts with the UTF-8 mark and ends its lines with CR LF, and the right answer is written
    // counting from 1.
    QTest::newRow("csv") << Format::Csv
                         << QByteArray("\xEF\xBB\xBFВопрос,Ответ 1,Ответ 2,Ответ 3,Ответ 4,"
                                       "Правильный ответ\r\nЧто означает {x} = y: ~ и #?,"
                                       "Фигурные скобки {},\"Знак \"\"равно\"\" =\",Решётка #,"
                                       "Обратная косая черта \\,4\r\n");
    // The question's text is written twice, as its name and as its text. Only the double quotes
    // need escaping here, and the right answer has fraction 100 against 0 for the others.
    QTest::newRow("moodle xml")
        << Format::MoodleXml
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
                      "    <question type=\"multichoice\">\n"
                      "        <name>\n            <text>Что означает {x} = y: ~ и #?</text>\n"
                      "        </name>\n        <questiontext format=\"plain_text\">\n"
                      "            <text>Что означает {x} = y: ~ и #?</text>\n"
                      "        </questiontext>\n        <single>true</single>\n"
                      "        <answer fraction=\"0\" format=\"plain_text\">\n"
                      "            <text>Фигурные скобки {}</text>\n        </answer>\n"
                      "        <answer fraction=\"0\" format=\"plain_text\">\n"
                      "            <text>Знак &quot;равно&quot; =</text>\n        </answer>\n"
                      "        <answer fraction=\"0\" format=\"plain_text\">\n"
                      "            <text>Решётка #</text>\n        </answer>\n"
                      "        <answer fraction=\"100\" format=\"plain_text\">\n"
                      "            <text>Обратная косая черта \\</text>\n        </answer>\n"
                      "    </question>\n</quiz>\n");
}

void TestInterchange::writesEachFormatsEscapes() {
    QFETCH(Format, format);
    QFETCH(QByteArray, expected);
    const Interchange::Exported exported =
        Interchange::exportSet(format, QuestionRows::setOf({signs}));
    QCOMPARE(exported.bytes, expected);
    // The formats can all hold this question, so a note here would report a loss that did not
    // happen.
    QCOMPARE(noteTexts(exported.notes), QStringList());
}

void TestInterchange::reportsTextsAFormatCannotHold() {
    // The second row names no right answer and the third names 9, outside 0 to 3. Both are
    // expected to be reported the same way and left out.
    FourAnswerColumns set = QuestionRows::setOf({QStringLiteral("Первый|1| 2 |3|4|0"),
                                                 QStringLiteral("Без ответа|1|2|3|4|"),
                                                 QStringLiteral("Третий|1|2|3|4|9")});
    // The index is the question's, the digit in the name the answer's: this changes the first
    // answer of the first question.
    set.Answers0[0] = QStringLiteral("строка\nещё");
    set.Answers3[0] = QStringLiteral("звонок\a");
    // The skipped questions come first and the losses of the written one after them, though it
    // stands earlier in the set. The bell character is not mentioned: Aiken can hold it.
    QCOMPARE(noteTexts(Interchange::exportSet(Format::Aiken, set).notes),
             (QStringList{QStringLiteral("пропущен вопрос 2: нет правильного ответа"),
                          QStringLiteral("пропущен вопрос 3: нет правильного ответа"),
                          QStringLiteral("вопрос 1: переводы строк в ответе 1 заменены пробелами"),
                          QStringLiteral("вопрос 1: пробелы по краям ответа 2 не сохранятся: "
                                         "формат их не хранит")}));
    // XML 1.0 has no way to write the control character 7, not even escaped, so it is taken out
    // and told.
    const QStringList xml = noteTexts(Interchange::exportSet(Format::MoodleXml, set).notes);
    QVERIFY(xml.contains(
        QStringLiteral("вопрос 1: из ответа 4 убраны символы, которых не может быть в XML")));
    // Written without them, the file reads back.
    const Interchange::Exported written = Interchange::exportSet(Format::MoodleXml, set);
    // A single value comes back, as questions 2 and 3 were left out, and the bell is gone from it.
    QCOMPARE(
        FourAnswerColumns::of(Interchange::importBytes(Format::MoodleXml, written.bytes).questions)
            .Answers3,
        QStringList{QStringLiteral("звонок")});
}

void TestInterchange::csvCellsThatLookLikeFormulasSurvive() {
    // Covers cells that begin with a formula sign, cells that already have apostrophes before such
    // a sign, and apostrophes with no formula sign after them.
    const FourAnswerColumns set =
        QuestionRows::setOf({QStringLiteral("=СУММ(1;2)|+7|-1|@me|'=уже с кавычкой|0"),
                             QStringLiteral("'просто кавычка|''=две|'|-|обычный|3")});
    const QByteArray bytes = Interchange::exportSet(Format::Csv, set).bytes;
    // A spreadsheet would run a cell starting with '=', '+', '-' or '@', so an apostrophe goes in
    // front. "'=уже" gets a second one, otherwise the reader could not tell its own apostrophe
    // from an added one.
    QVERIFY(bytes.contains("'=СУММ(1;2),'+7,'-1,'@me,''=уже с кавычкой,1"));
    // "'просто кавычка" and a lone apostrophe stay as they are, since no formula sign follows.
    // "''=две" grows to three apostrophes, and a bare "-" is guarded like any other cell starting
    // with that sign.
    QVERIFY(bytes.contains("'просто кавычка,'''=две,','-,обычный,4"));
    // Reading takes off exactly the apostrophe that writing added, so both rows come back as they
    // were.
    QCOMPARE(rowsOf(FourAnswerColumns::of(Interchange::importBytes(Format::Csv, bytes).questions)),
             rowsOf(set));
}

void TestInterchange::roundTripOfRandomSets_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<quint32>("seed");
    // Goes over the list of formats itself, so a format added there gets its 25 sets without a
    // change here. The seed in the row's name tells which set failed.
    for (const Interchange::FormatInfo& info : Interchange::formats()) {
        for (quint32 seed = 1; seed <= 25; ++seed)
            QTest::addRow("%s %u", qPrintable(info.name.toString()), seed) << info.format << seed;
    }
}

void TestInterchange::roundTripOfRandomSets() {
    QFETCH(Format, format);
    QFETCH(quint32, seed);
    // The same seed gives the same sequence, so a failing row can be run again on the very same
    // questions.
    QRandomGenerator random(seed);
    const QList<Question> set = RoundTripSets::randomSet(format, random);
    const Interchange::Exported exported = Interchange::exportSet(format, set);
    // randomSet makes only questions the format can hold whole, so a note on export means that
    // either the writer or the set's rules are off.
    QCOMPARE(noteTexts(exported.notes), QStringList());
    const Interchange::Imported imported = Interchange::importBytes(format, exported.bytes);
    // Each question with several right answers is told it is graded all or nothing.
    QStringList told;
    // Only the reason is collected; the line a question landed on depends on how the format lays
    // it out.
    for (const Interchange::Note& note : imported.notes)
        told << note.reason.text;
    // Counts the questions for which the note about grading is due. For Aiken this is 0, because
    // its sets are built with one right answer.
    const qsizetype several = std::count_if(
        set.cbegin(), set.cend(), [](const Question& q) { return q.rightAnswers.size() > 1; });
    // Equality of the lists asks for that many notes and no others, so an unexpected remark on
    // import fails as well.
    QCOMPARE(told, QStringList(several, allOrNothing));
    QCOMPARE(RoundTripSets::rows(imported.questions), RoundTripSets::rows(set));
}

void TestInterchange::everyShapeTravelsThroughEachFormat_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<Question>("question");
    // Right answers are slots counted from 0, so {4} is the last of five. The trailing true fixes
    // the answers in their places.
    const QList<std::pair<const char*, Question>> shapes{
        {"two answers", shaped(QStringLiteral("Два"), numbered(QStringLiteral("да"), 2), {1})},
        {"three answers", shaped(QStringLiteral("Три"), numbered(QStringLiteral("о"), 3), {2})},
        {"four answers", shaped(QStringLiteral("Четыре"), numbered(QStringLiteral("о"), 4), {0})},
        {"five answers", shaped(QStringLiteral("Пять"), numbered(QStringLiteral("о"), 5), {4})},
        {"ten answers", shaped(QStringLiteral("Десять"), numbered(QStringLiteral("о"), 10), {9})},
        {"true/false, true",
         shaped(QStringLiteral("Земля круглая"),
                {QStringLiteral("Верно"), QStringLiteral("Неверно")}, {0}, true)},
        {"true/false, false",
         shaped(QStringLiteral("Луна квадратная"),
                {QStringLiteral("Верно"), QStringLiteral("Неверно")}, {1}, true)},
        {"several right of four", shaped(QStringLiteral("Чётные"),
                                         {QStringLiteral("2"), QStringLiteral("3"),
                                          QStringLiteral("4"), QStringLiteral("5")},
                                         {0, 2})},
        {"three right of ten",
         shaped(QStringLiteral("Простые"), numbered(QStringLiteral("ч"), 10), {1, 2, 4})},
        {"fixed answers",
         shaped(QStringLiteral("На местах"), numbered(QStringLiteral("о"), 4), {3}, true)},
    };
    // Crosses the shapes with the list of formats, so a new shape or a new format is tried against
    // all of the other side.
    for (const Interchange::FormatInfo& info : Interchange::formats()) {
        for (const auto& [name, question] : shapes) {
            QTest::addRow("%s, %s", qPrintable(info.name.toString()), name)
                << info.format << question;
        }
    }
}

void TestInterchange::everyShapeTravelsThroughEachFormat() {
    QFETCH(Format, format);
    QFETCH(Question, question);
    const Interchange::Exported exported = Interchange::exportSet(format, {question});
    const bool several = question.rightAnswers.size() > 1;
    if (format == Format::Aiken && several) {
        // One right answer is all the format has: the question is told and left out.
        QCOMPARE(
            noteTexts(exported.notes),
            QStringList{QStringLiteral(
                "пропущен вопрос 1: правильных ответов несколько, а в формате Aiken он один")});
        QCOMPARE(exported.bytes, QByteArray());
        // With the only question left out nothing was written, so there is nothing to read back.
        return;
    }
    // No format keeps answers in their places but a true/false question's own kind.
    const bool trueFalse = question.answers.size() == 2 && question.answers.first() == u"Верно";
    // GIFT and Moodle XML have a true/false kind that implies the order of its answers. Aiken and
    // CSV write the two answers as ordinary ones, and the order is lost.
    const bool heldAsTrueFalse = trueFalse && format != Format::Aiken && format != Format::Csv;
    // The loss is due only for a fixed question outside its own kind: "fixed answers" is told of
    // in whichever format, a true/false question just in Aiken and CSV.
    QCOMPARE(noteTexts(exported.notes), question.fixed && !heldAsTrueFalse
                                            ? QStringList{fixedOrderLost.arg(1)}
                                            : QStringList());
    const Interchange::Imported imported = Interchange::importBytes(format, exported.bytes);
    // The line differs between formats, so it is taken from the note itself. value(0) gives a
    // default note when the list is empty, so the comparison fails cleanly instead of reading past
    // the end.
    QCOMPARE(noteTexts(imported.notes), several
                                            ? QStringList{QStringLiteral("вопрос 1 (строка %1): %2")
                                                              .arg(imported.notes.value(0).line)
                                                              .arg(allOrNothing)}
                                            : QStringList());
    Question expected = question;
    // A question read as true/false comes back fixed, any other comes back free, whatever it was
    // before the export.
    expected.fixed = heldAsTrueFalse;
    QCOMPARE(RoundTripSets::rows(imported.questions), QStringList{RoundTripSets::row(expected)});
}

// One line for the whole set, after the notes of single questions.
void TestInterchange::exportCountsTheFixedOrdersLost() {
    // Questions 1, 2, 4 and 5 are fixed. The second is a true/false question, and the fourth has
    // no right answer, so it is not written at all.
    const QList<Question> set{
        shaped(QStringLiteral("На местах"), numbered(QStringLiteral("о"), 4), {3}, true),
        shaped(QStringLiteral("Земля круглая"),
               {QStringLiteral("Верно"), QStringLiteral("Неверно")}, {0}, true),
        shaped(QStringLiteral("Вразброс"), numbered(QStringLiteral("о"), 3), {1}),
        shaped(QStringLiteral("Тоже на местах"), numbered(QStringLiteral("о"), 10), {}, true),
        shaped(QStringLiteral("И эти"), numbered(QStringLiteral("о"), 5), {0}, true),
    };
    const QString leftOut = QStringLiteral("пропущен вопрос 4: нет правильного ответа");
    // GIFT keeps the order of the true/false question, and question 4 is not counted as it was
    // left out: 1 and 5 remain, hence 2.
    QCOMPARE(noteTexts(Interchange::exportSet(Format::Gift, set).notes),
             (QStringList{leftOut, fixedOrderLost.arg(2)}));
    // CSV has no true/false kind, so question 2 joins 1 and 5, hence 3.
    QCOMPARE(noteTexts(Interchange::exportSet(Format::Csv, set).notes),
             (QStringList{leftOut, fixedOrderLost.arg(3)}));
    // Takes only questions 2 and 3, a true/false one and one that was not fixed. No order is lost,
    // and a line saying 0 questions must not appear.
    QCOMPARE(noteTexts(Interchange::exportSet(Format::MoodleXml, set.mid(1, 2)).notes),
             QStringList());
}

void TestInterchange::weightsGiveRightAnswersOrTheirReason_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("taken"); // the question as read, or empty
    QTest::addColumn<QString>("note");  // what is told of it, or empty
    // %1 takes the right answer counting from 1: 1 for "Верно", 2 for "Неверно".
    const QString trueFalse = QStringLiteral("Земля круглая|Верно|Неверно|%1|fixed");
    // Wraps the answers in a question with a constant text, so the rows differ only in what stands
    // between the braces.
    const auto gift = [&](const char* name, const char* answers, const QString& taken,
                          const QString& note) {
        QTest::newRow(name) << Format::Gift << QByteArray("Земля круглая {") + answers + "}"
                            << taken << note;
    };
    // The body starts inside the question's opening tag, so it has to bring the type attribute and
    // the closing '>' itself.
    const auto xml = [&](const char* name, const char* body, const QString& taken,
                         const QString& note) {
        QTest::newRow(name) << Format::MoodleXml
                            << QByteArray("<quiz><question ") + body + "</question></quiz>" << taken
                            << note;
    };
    gift("gift T", "T", trueFalse.arg(1), {});
    // The texts after '#' are feedback; they are dropped without a note.
    gift("gift TRUE with feedback", "TRUE#Нет.#Да.", trueFalse.arg(1), {});
    gift("gift F", "F", trueFalse.arg(2), {});
    // Letter case does not matter, and the long and the short form mean the same.
    gift("gift FALSE", "false", trueFalse.arg(2), {});
    // The file's English "true" and "false" become the Russian pair. Fraction 100 stands on the
    // second, so the row ends in 2.
    xml("moodle truefalse",
        "type=\"truefalse\"><questiontext format=\"plain_text\"><text>Земля круглая</text>"
        "</questiontext><answer fraction=\"0\"><text>true</text></answer>"
        "<answer fraction=\"100\"><text>false</text></answer>",
        trueFalse.arg(2), {});
    // A weight of 100% makes an answer right even though it is marked '~' like a wrong one. It is
    // a single right answer, so there is no note.
    gift("gift one full weight without '='", "~%100%а ~б ~в ~г",
         QStringLiteral("Земля круглая|а|б|в|г|1"), {});
    // Two equal weights adding up to 100 make both answers right; the negative weight marks a
    // wrong one and is not counted in the sum.
    gift("gift equal weights", "~%50%а ~%-100%б ~%50%в ~г",
         QStringLiteral("Земля круглая|а|б|в|г|1+3"), allOrNothing);
    // Three times 33.333 is 99.999, so the sum must be compared with some tolerance, or thirds
    // could not be read.
    gift("gift thirds", "~%33.333%а ~%33.333%б ~%33.333%в ~г",
         QStringLiteral("Земля круглая|а|б|в|г|1+2+3"), allOrNothing);
    // 50 + 30 + 20 is 100, yet the shares differ. A question file cannot say that one right answer
    // is worth more than another, so the question is skipped.
    gift("gift unequal weights", "~%50%а ~%30%б ~%20%в ~г", {},
         QStringLiteral("правильные ответы с разными долями баллов (50%, 30%, 20%)"));
    // The shares are equal but add up to 80, so choosing both answers would not earn the full
    // mark.
    gift("gift weights short of 100", "~%40%а ~%40%б ~в ~г", {},
         QStringLiteral("доли баллов правильных ответов в сумме 80%, а не 100%"));
    // The '=' already gives the full mark alone, so the 50% is partial credit for another answer,
    // which a question file cannot hold.
    gift("gift a weight beside a right answer", "=а ~%50%б ~в ~г", {},
         QStringLiteral("ответы с долями баллов"));
    // Used by both rows below with a different <single> in front, so that setting alone decides
    // how the halves are read.
    const char* answers = "<answer fraction=\"50\"><text>а</text></answer>"
                          "<answer fraction=\"0\"><text>б</text></answer>"
                          "<answer fraction=\"50\"><text>в</text></answer>"
                          "<answer fraction=\"-50\"><text>г</text></answer>";
    // With <single>false</single> the two halves belong together and both answers are right. The
    // pointer from constData holds until the call returns, and by then the helper has copied the
    // bytes.
    xml("moodle several",
        (QByteArray("type=\"multichoice\"><questiontext format=\"plain_text\">"
                    "<text>Земля круглая</text></questiontext>"
                    "<single>false</single>") +
         answers)
            .constData(),
        QStringLiteral("Земля круглая|а|б|в|г|1+3"), allOrNothing);
    // The same weights with <single>true</single>: only one answer can be chosen, so 50 is half a
    // mark and not half of a right answer. The question is skipped.
    xml("moodle halves of one answer",
        (QByteArray("type=\"multichoice\"><questiontext format=\"plain_text\"><text>Земля "
                    "круглая</text></questiontext><single>true</single>") +
         answers)
            .constData(),
        {}, QStringLiteral("ответы с долями баллов"));
}

void TestInterchange::weightsGiveRightAnswersOrTheirReason() {
    QFETCH(Format, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, taken);
    QFETCH(QString, note);
    const Interchange::Imported imported = Interchange::importBytes(format, bytes);
    const QStringList rows = RoundTripSets::rows(imported.questions);
    // An empty taken means that the question must not come in at all, so the expected list is
    // empty, not a list with an empty row.
    QCOMPARE(rows, taken.isEmpty() ? QStringList() : QStringList{taken});
    // The prefix follows from taken: a question that came in is told of as "вопрос 1", one that
    // did not as "пропущен вопрос 1". An empty note stands for silence, as for plain true/false
    // questions.
    const QString told = note.isEmpty()
                             ? QString()
                             : (taken.isEmpty() ? QStringLiteral("пропущен вопрос 1 (строка 1): %1")
                                                : QStringLiteral("вопрос 1 (строка 1): %1"))
                                   .arg(note);
    QCOMPARE(noteTexts(imported.notes), told.isEmpty() ? QStringList() : QStringList{told});
}

void TestInterchange::csvRowsOfAnyWidth_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("notes");
    // The right answer is the last field that is not blank. "Два;да;нет;2;;;" has the answers "да"
    // and "нет" and the right answer 2, and "В" in the next row is the third answer.
    QTest::newRow("rows of different widths, padded as a spreadsheet pads them")
        << QByteArray("Вопрос;Ответ 1;Ответ 2;Ответ 3;Ответ 4;Ответ 5;Правильный ответ\n"
                      "Два;да;нет;2;;;\nТри;а;б;в;В;;\nПять;1;2;3;4;5;5\n")
        << QStringList{QStringLiteral("Два|да|нет|2"), QStringLiteral("Три|а|б|в|3"),
                       QStringLiteral("Пять|1|2|3|4|5|5")}
        << QStringList{};
    // Without a heading the first line is already a question. Letters count in either case and
    // either alphabet: "б+В" is 2+3 and "a+D" is 1+4.
    QTest::newRow("several right, numbers and letters, with commas")
        << QByteArray("Чётные,2,3,4,5,1+3\nПростые,1,2,3,4,б+В\nLatin,1,2,3,4,a+D\n")
        << QStringList{QStringLiteral("Чётные|2|3|4|5|1+3"), QStringLiteral("Простые|1|2|3|4|2+3"),
                       QStringLiteral("Latin|1|2|3|4|1+4")}
        << QStringList{QStringLiteral("вопрос 1 (строка 1): ") + allOrNothing,
                       QStringLiteral("вопрос 2 (строка 2): ") + allOrNothing,
                       QStringLiteral("вопрос 3 (строка 3): ") + allOrNothing};
    // Tabs separate the fields here. "К" is the tenth letter because the count passes over "Ё" and
    // "Й": А, Б, В, Г, Д, Е, Ж, З, И, К.
    QTest::newRow("ten answers, the tenth by its number and its letter")
        << QByteArray("Десять\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t10\n"
                      "Буквой\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\tК\n")
        << QStringList{QStringLiteral("Десять|1|2|3|4|5|6|7|8|9|10|10"),
                       QStringLiteral("Буквой|1|2|3|4|5|6|7|8|9|10|10")}
        << QStringList{};
    // In the first line the 4 is the last field and so the right answer, which leaves three
    // answers and a range of 1 to 3. In the second, a '+' with nothing after it spoils the whole
    // field; the 1 is not taken alone.
    QTest::newRow("a right answer past the answers, or half named")
        << QByteArray("Первый;1;2;3;4\nВторой;1;2;3;1+\n") << QStringList{}
        << QStringList{
               QStringLiteral("пропущен вопрос 1 (строка 1): правильный ответ «4» — не номер от 1 "
                              "до 3 и не буква А–В (A–C)"),
               QStringLiteral("пропущен вопрос 2 (строка 2): правильный ответ «1+» — не номер от "
                              "1 до 3 и не буква А–В (A–C)")};
}

void TestInterchange::csvRowsOfAnyWidth() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, notes);
    // The separator is not passed in: semicolons, commas and tabs have to be told apart from the
    // bytes.
    const Interchange::Imported imported = Interchange::importBytes(Format::Csv, bytes);
    QCOMPARE(RoundTripSets::rows(imported.questions), rows);
    QCOMPARE(noteTexts(imported.notes), notes);
}

void TestInterchange::writesEachShapeAsItsFormatHoldsIt_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<Question>("question");
    QTest::addColumn<QByteArray>("expected");
    // Slots 0, 2 and 3 are right, which the CSV row shows as 1+3+4.
    const Question threeRight =
        shaped(QStringLiteral("Какие чётные?"),
               {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6")},
               {0, 2, 3});
    // The fixed mark that the other true/false questions in these tests pass is left out here: the
    // two answers themselves decide how the question is written.
    const Question twoAnswers = shaped(QStringLiteral("Земля круглая?"),
                                       {QStringLiteral("Верно"), QStringLiteral("Неверно")}, {1});
    // The three right answers share 100 equally, written with five decimals, and all lines begin
    // with '~', as '=' would make one answer enough alone. The wrong answer gets -100, so picking
    // everything does not pay.
    QTest::newRow("gift, several right")
        << Format::Gift << threeRight
        << QByteArray("::1:: Какие чётные? {\n~%33.33333%2\n~%-100%3\n~%33.33333%4\n"
                      "~%33.33333%6\n}\n\n");
    // Slot 1 is "Неверно", so the whole list of answers shrinks to {F}.
    QTest::newRow("gift, true/false")
        << Format::Gift << twoAnswers << QByteArray("::1:: Земля круглая? {F}\n\n");
    QTest::newRow("csv, several right")
        << Format::Csv << threeRight
        << QByteArray("\xEF\xBB\xBFВопрос,Ответ 1,Ответ 2,Ответ 3,Ответ 4,Правильный ответ\r\n"
                      "Какие чётные?,2,3,4,6,1+3+4\r\n");
    // A type of its own without <single>. The answers are written as "true" and "false" in that
    // order, not in the question's words, and 100 goes to the second.
    QTest::newRow("moodle xml, true/false")
        << Format::MoodleXml << twoAnswers
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
                      "    <question type=\"truefalse\">\n"
                      "        <name>\n            <text>Земля круглая?</text>\n        </name>\n"
                      "        <questiontext format=\"plain_text\">\n"
                      "            <text>Земля круглая?</text>\n        </questiontext>\n"
                      "        <answer fraction=\"0\">\n            <text>true</text>\n"
                      "        </answer>\n        <answer fraction=\"100\">\n"
                      "            <text>false</text>\n        </answer>\n"
                      "    </question>\n</quiz>\n");
}

void TestInterchange::writesEachShapeAsItsFormatHoldsIt() {
    QFETCH(Format, format);
    QFETCH(Question, question);
    QFETCH(QByteArray, expected);
    const Interchange::Exported exported = Interchange::exportSet(format, {question});
    // Nothing is lost in these rows, so the writer has to stay silent even where the written form
    // looks quite unlike the question.
    QCOMPARE(noteTexts(exported.notes), QStringList());
    QCOMPARE(exported.bytes, expected);
}

// The import and export code needs no window, so a core application is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestInterchange)
#include "tst_interchange.moc"
