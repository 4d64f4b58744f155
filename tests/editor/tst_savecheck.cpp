// The check before the Editor writes a file: which questions the file would hide from
// the students, found without a window.

#include "filemessages.h"
#include "questionfileformat.h"
#include "savecheck.h"

#include <QTest>

using Editor::SaveCheck;

// Checks what the Editor finds in a list of questions before it saves or deletes, and part of the
// message it builds from that. Three data-driven tests cover the texts and unmarked flags before a
// save, the texts before a deletion, and the number of answers and right answers before a save.
// Each turns the resulting check into one short line through the same helper and compares it with
// the line its row expects.
class SaveCheckTest : public QObject {
    Q_OBJECT

private slots:
    void beforeSaving_data();
    void beforeSaving();
    void beforeDeleting_data();
    void beforeDeleting();
    void shapesBeforeSaving_data();
    void shapesBeforeSaving();
};

namespace {

// Indexes count from 0 and the shown numbers from 1, so {0, 2} becomes "1,3".
QString numbers(const QList<int>& indexes) {
    QStringList shown;
    for (const int index : indexes)
        shown << QString::number(index + 1);
    return shown.join(',');
}

// "without 2; same 1,3; case 1,2; unmarked 4; with 3", question numbers from 1.
QString described(const SaveCheck& check) {
    // The parts are added in a fixed order that the expected strings of all three tests rely on. A
    // check with no findings gives an empty string, which the save tests compare with clean().
    QStringList parts;
    if (!check.withoutText.isEmpty())
        parts << "without " + numbers(check.withoutText);
    for (const QList<int>& group : check.sameText)
        parts << "same " + numbers(group);
    for (const QList<int>& group : check.caseTwins)
        parts << "case " + numbers(group);
    if (!check.unmarked.isEmpty())
        parts << "unmarked " + numbers(check.unmarked);
    if (!check.deletedWith.isEmpty())
        parts << "with " + numbers(check.deletedWith);
    if (!check.namedAsMarker.isEmpty())
        parts << "marker " + numbers(check.namedAsMarker);
    if (!check.fewAnswers.isEmpty())
        parts << "few " + numbers(check.fewAnswers);
    if (!check.emptyAnswers.isEmpty())
        parts << "empty " + numbers(check.emptyAnswers);
    if (!check.noRightAnswer.isEmpty())
        parts << "no right " + numbers(check.noRightAnswer);
    if (!check.beyondWindowsTools.isEmpty())
        parts << "beyond " + numbers(check.beyondWindowsTools);
    return parts.join(QStringLiteral("; "));
}

} // namespace

void SaveCheckTest::beforeSaving_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("unmarked");
    QTest::addColumn<QString>("found");
    QTest::addColumn<int>("firstConcerned"); // question number, 0 for none

    // An empty list of flags stands for no unmarked questions, whatever the number of texts.
    const QList<bool> none;
    QTest::newRow("all apart") << QStringList{"a", "b", "c"} << none << "" << 0;
    // For a group the question concerned is the second one, the first to repeat an earlier text:
    // here 3, not 1.
    QTest::newRow("the same text") << QStringList{"a", "b", "a"} << none << "same 1,3" << 3;
    QTest::newRow("blanks around") << QStringList{"a", "b", " a\t"} << none << "same 1,3" << 3;
    QTest::newRow("a line break") << QStringList{"a b", "a\r\nb"} << none << "same 1,2" << 2;
    QTest::newRow("three of one text")
        << QStringList{"a", "a", "b", "a"} << none << "same 1,2,4" << 2;
    QTest::newRow("no text") << QStringList{"a", ""} << none << "without 2" << 2;
    // Both questions are blank, yet they are reported as without text and not also as having the
    // same text.
    QTest::newRow("blanks only") << QStringList{"x", "  ", "\t"} << none << "without 2,3" << 2;
    QTest::newRow("Latin letter case")
        << QStringList{"Question", "other", "question"} << none << "case 1,3" << 3;
    QTest::newRow("Cyrillic letter case")
        << QStringList{"Столица?", "СТОЛИЦА?"} << none << "case 1,2" << 2;
    QTest::newRow("Ё and ё") << QStringList{"Ёж", "ёж"} << none << "case 1,2" << 2;
    // The case group names one question for each spelling, so the third, a repeat of the first,
    // appears only under "same". The groups point to 3 and 2, and the smaller is expected.
    QTest::newRow("each spelling once")
        << QStringList{"A", "a", "A"} << none << "same 1,3; case 1,2" << 2;
    QTest::newRow("never marked") << QStringList{"a", "b"} << QList<bool>{false, true}
                                  << "unmarked 2" << 2;
    // The findings point to questions 2, 3 and 4 in turn, and the earliest wins.
    QTest::newRow("all three: the first question concerned")
        << QStringList{"Да", "", "да", "Нет"} << QList<bool>{false, false, false, true}
        << "without 2; case 1,3; unmarked 4" << 2;
}

void SaveCheckTest::beforeSaving() {
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, unmarked);
    QFETCH(QString, found);
    QFETCH(int, firstConcerned);
    const SaveCheck check = Editor::CheckSave(texts, unmarked);
    QCOMPARE(described(check), found);
    QCOMPARE(check.clean(), found.isEmpty());
    // firstConcerned() gives an index, or -1 when nothing was found, so adding 1 yields the
    // question number or 0.
    QCOMPARE(check.firstConcerned() + 1, firstConcerned);
}

void SaveCheckTest::beforeDeleting_data() {
    QTest::addColumn<QStringList>("texts");
    // An index from 0, unlike the question numbers in the expected string; -1 means that nothing
    // is selected.
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("found");

    QTest::newRow("the deleted one without text is not asked about")
        << QStringList{"a", ""} << 1 << "";
    QTest::newRow("the only question, without text") << QStringList{"  "} << 0 << "";
    QTest::newRow("another one without text") << QStringList{"a", "", "b"} << 0 << "without 2";
    // The third question shares the deleted one's text, so it is reported as going with it rather
    // than as a "same" group.
    QTest::newRow("one of the deleted one's text goes with it")
        << QStringList{"A", "B", "A"} << 0 << "with 3";
    QTest::newRow("the same text among the others")
        << QStringList{"A", "B", "C", "B"} << 0 << "same 2,4";
    // Unlike the check before a save, this one does not report texts that differ only in letter
    // case.
    QTest::newRow("letter case: the trip keeps them apart")
        << QStringList{"A", "a", "b"} << 2 << "";
    QTest::newRow("nothing selected") << QStringList{"A", "A"} << -1 << "same 1,2";
}

void SaveCheckTest::beforeDeleting() {
    QFETCH(QStringList, texts);
    QFETCH(int, deleted);
    QFETCH(QString, found);
    QCOMPARE(described(Editor::CheckDelete(texts, deleted)), found);
}

// answers, then the right ones, e.g. {4, 1}; a negative count names the marker. blank:
// the questions whose second answer is only blanks.
void SaveCheckTest::shapesBeforeSaving_data() {
    QTest::addColumn<QList<QList<int>>>("shapes");
    QTest::addColumn<QList<int>>("blank");
    QTest::addColumn<bool>("fileBeyondWindowsTools");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("said"); // a part of the message
    using Shapes = QList<QList<int>>;
    QTest::newRow("four answers, one right")
        << Shapes{{4, 1}, {4, 0}} << QList<int>{} << false << ""
        << "";
    // Each of the last three questions departs from four answers with one right: five answers, two
    // right ones, and only two answers. The file was not beyond the Windows tools before, so this
    // is reported.
    QTest::newRow("the save adds the marker")
        << Shapes{{4, 1}, {5, 4}, {4, 0, 2}, {2, 0}} << QList<int>{} << false << "beyond 2,3,4"
        << "Редактор для Windows при сохранении потеряет лишние ответы";
    // The same five-answer question goes unreported once the file is already beyond the Windows
    // tools. The rows below pass true as well, which keeps "beyond" out of their results.
    QTest::newRow("the file had it already") << Shapes{{4, 1}, {5, 4}} << QList<int>{} << true << ""
                                             << "";
    QTest::newRow("a question named as the marker")
        << Shapes{{4, 1}, {-4, 0}} << QList<int>{} << true << "marker 2"
        << "";
    QTest::newRow("one answer")
        << Shapes{{4, 1}, {1, 0}} << QList<int>{} << true << "few 2"
        << "У вопроса 2 меньше двух ответов: QVA не даст тест из такого файла.";
    QTest::newRow("no answer marked right")
        << Shapes{{3}, {4, 1}, {10}} << QList<int>{} << true << "no right 1,3"
        << "У вопросов 1 и 3 нет правильного ответа";
    // The blank second answer is also a right one in both questions. The third still counts as
    // having two answers, so "few" does not appear.
    QTest::newRow("a blank answer, the right one too")
        << Shapes{{4, 1}, {4, 0}, {2, 0, 1}} << QList<int>{0, 2} << true << "empty 1,3"
        << "У вопросов 1 и 3 есть пустые ответы";
}

void SaveCheckTest::shapesBeforeSaving() {
    QFETCH(QList<QList<int>>, shapes);
    QFETCH(QList<int>, blank);
    QFETCH(bool, fileBeyondWindowsTools);
    QFETCH(QString, found);
    QFETCH(QString, said);
    QList<Question> questions;
    for (const QList<int>& shape : shapes) {
        Question& q = questions.emplace_back();
        // The new question is already counted in size(), so the texts run from 1 and differ from
        // each other.
        q.text = shape[0] < 0 ? QString::fromUtf8(FormatMarkerSection)
                              : QStringLiteral("Вопрос %1").arg(questions.size());
        // A negative count only chooses the marker's name as the text: -4 still gives four
        // answers.
        q.answers = QStringList(std::abs(shape[0]), QStringLiteral("ответ"));
        // A shape of one number, such as {3}, leaves nothing after it, so the question has no
        // right answer.
        for (const int right : shape.mid(1))
            q.rightAnswers.insert(right);
    }
    for (const int i : blank)
        questions[i].answers[1] = QStringLiteral(" \t ");
    SaveCheck check;
    // Adds its findings to the check it is given, which starts empty here so that only the shapes
    // show in the result.
    Editor::CheckShapes(check, questions, fileBeyondWindowsTools);
    QCOMPARE(described(check), found);
    QCOMPARE(check.clean(), found.isEmpty());
    // Rows with an empty fragment leave the message untested, including the marker row, which does
    // have a finding.
    if (!said.isEmpty())
        QVERIFY(Editor::Messages::beforeWriting(check, {}, Editor::Messages::Command::Save)
                    .contains(said));
}

QTEST_MAIN(SaveCheckTest)
#include "tst_savecheck.moc"
