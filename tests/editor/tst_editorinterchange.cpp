// The Editor's Import, Export and Print: imported questions join the open set as if
// typed (the set marked changed, Save writes them), an export reads back as the set,
// the open file is never exported over, and the printed test is checked in its PDF,
// read back with pdftotext: its texts, its pages, and the answer key on a page alone.

#include "editortestsupport.h"
#include "editorwindow.h"
#include "interchangemenu.h"
#include "questionfile.h"
#include "questionrows.h"
#include "scratchhome.h"
#include "testfiles.h"
#include "testsheet.h"
#include "windowtestsupport.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace EditorTest;

namespace {

// The PDF's pages as pdftotext reads them.
QStringList pdfPages(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // False both when pdftotext cannot be started and when it runs past 20 seconds; the caller
    // then gets no pages.
    if (!process.waitForFinished(20000))
        return {};
    // pdftotext ends each page with a form feed, the last one too, so the split leaves an empty
    // piece after it. Two pages give three pieces; the third is dropped below, or every count of
    // pages would be one too high.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The page (from 0) that holds the text, or -1.
int pageOf(const QStringList& pages, const QString& text) {
    for (int i = 0; i < pages.size(); ++i) {
        if (pages[i].contains(text))
            return i;
    }
    return -1;
}

QString words(const QString& word, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << word;
    return list.join(u' ');
}

} // namespace

// Each test drives a real, shown Form1 in a scratch folder of its own. Import and export go
// through the window's InterchangeCommands child, while the sheet tests paint straight into a PDF
// with printed() and read its text back.
class EditorInterchangeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importAddsQuestionsAndMarksTheSetChanged();
    void importRefusalLeavesTheSetAsItWas();
    void exportReadsBackAndNeverOverwritesTheOpenFile();
    void printedSheetKeepsEachQuestionOnOnePageAndTheKeyApart();
    void questionLongerThanAPageGoesOnOverPages();
    void printedSheetLettersEveryAnswerAndKeysEveryRightOne();

private:
    QString path(const char* name) const { return m_dir->filePath(QString::fromUtf8(name)); }
    Editor::InterchangeCommands* commands() const {
        return m_form->findChild<Editor::InterchangeCommands*>();
    }
    QStringList printed(const QList<Question>& set);

    // Declared before the form, so that on destruction the window goes first and its folder after
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Editor::Form1> m_form;
};

void EditorInterchangeTest::init() {
    m_dir = ScratchHome();
    QVERIFY(m_dir->isValid());
    m_form = std::make_unique<Editor::Form1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void EditorInterchangeTest::cleanup() {
    m_form->setWindowModified(false); // closing asks nothing
    m_form.reset();
}

void EditorInterchangeTest::importAddsQuestionsAndMarksTheSetChanged() {
    QVERIFY(TestFiles::writeBytes(
        path("test.qva"), TestFiles::questionFileBytes({{"Своё", {"1", "2", "3", "4"}, "2"}})));
    m_form->OpenPath(path("test.qva"));
    QVERIFY(!m_form->isWindowModified());

    ModalAnswers::Seen report;
    {
        // Set up before the import, since the report is a modal box that would hold ImportPath
        // until someone answers it.
        ModalAnswers answers({press(QMessageBox::Ok, &report)});
        commands()->ImportPath(
            QStringLiteral(QVA_TEST_DATA "/interchange/gift-category-then-question.gift"));
        QVA_VERIFY_ANSWERED(answers);
    }
    QCOMPARE(report.text, QStringLiteral("Импортировано вопросов: 2, пропущено: 0."));
    QVERIFY(m_form->isWindowModified());
    const auto list = questionList(m_form.get());
    QCOMPARE(list->count(), 3);

    // Save writes them with the question that was there.
    trigger(m_form.get(), "SaveFileMenu");
    // A row is the text, the four answers and the index of the right one from 0, joined by bars:
    // the first ends in 2, so its right answer is the third, "3".
    QCOMPARE(QuestionRows::rowsOf(readBack(path("test.qva"))),
             (QStringList{QStringLiteral("Своё|1|2|3|4|2"),
                          QStringLiteral("Единица скорости в СИ?|м/с|км/ч|узел|мах|0"),
                          QStringLiteral("Символ железа?|Fe|Ж|Ir|F|0")}));
}

void EditorInterchangeTest::importRefusalLeavesTheSetAsItWas() {
    // A document type that declares an entity of its own, which the text then uses; the import
    // must refuse the whole file with a warning and add nothing.
    QVERIFY(TestFiles::writeBytes(path("laughs.xml"),
                                  "<?xml version=\"1.0\"?><!DOCTYPE quiz [<!ENTITY a \"a\">]>"
                                  "<quiz>&a;</quiz>"));
    ModalAnswers::Seen report;
    ModalAnswers answers({press(QMessageBox::Ok, &report)});
    commands()->ImportPath(path("laughs.xml"));
    QVA_VERIFY_ANSWERED(answers);
    QCOMPARE(report.icon, QMessageBox::Warning);
    QVERIFY(report.text.startsWith(QStringLiteral("Вопросы не импортированы: ")));
    QCOMPARE(questionList(m_form.get())->count(), 0);
    QVERIFY(!m_form->isWindowModified());
}

void EditorInterchangeTest::exportReadsBackAndNeverOverwritesTheOpenFile() {
    const QByteArray original = TestFiles::questionFileBytes(
        {{"Первый", {"1", "2", "3", "4"}, "0"}, {"Второй", {"а", "б", "в", "г"}, "3"}});
    QVERIFY(TestFiles::writeBytes(path("test.qva"), original));
    // Fixed by hand, so that the bits expected of the export below do not depend on the umask of
    // whoever runs the test.
    QVERIFY(
        QFile::setPermissions(path("test.qva"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    m_form->OpenPath(path("test.qva"));
    // Qt keeps four digits of permission flags: owner, user, group and other. The mask 0x0777 in
    // the check below drops the owner's and leaves 0x0600, read and write for the user alone.
    QVERIFY(commands()->ExportTo(path("bank.xml"), Interchange::Format::MoodleXml));
    // The bank holds the right answers: no one reads it who could not read the test.
    QCOMPARE(QFile::permissions(path("bank.xml")) & 0x0777,
             QFileDevice::ReadUser | QFileDevice::WriteUser);
    QCOMPARE(QuestionRows::rowsOf(
                 FourAnswerColumns::of(Interchange::importFile(path("bank.xml")).questions)),
             (QStringList{QStringLiteral("Первый|1|2|3|4|0"), QStringLiteral("Второй|а|б|в|г|3")}));

    // A second name for the open file, with another extension: comparing the two paths as text
    // would not show that they are the same file, so the refusal must come from where the link
    // leads.
    QVERIFY(QFile::link(path("test.qva"), path("link.gift")));
    ModalAnswers::Seen refusal;
    {
        ModalAnswers answers({press(QMessageBox::Ok, &refusal)});
        QVERIFY(!commands()->ExportTo(path("link.gift"), Interchange::Format::Gift));
        QVA_VERIFY_ANSWERED(answers);
    }
    QVERIFY(refusal.text.contains(QStringLiteral("это открытый файл с вопросами")));
    // Byte for byte, so that even a rewrite of the same questions, with their right answers
    // scrambled afresh, would be noticed.
    QCOMPARE(TestFiles::readBytes(path("test.qva")), original);
}

QStringList EditorInterchangeTest::printed(const QList<Question>& set) {
    const QString pdf = path("test.pdf");
    {
        // The writer lives only in this block: it must be gone, and the PDF finished on disk,
        // before pdfPages reads the file.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
        Editor::TestSheet::paint(writer, set, QStringLiteral("География"));
    }
    return pdfPages(pdf);
}

void EditorInterchangeTest::printedSheetKeepsEachQuestionOnOnePageAndTheKeyApart() {
    // Each question several lines long, so that many fall where a page ends.
    QStringList rows;
    constexpr int count = 24;
    for (int i = 1; i <= count; ++i) {
        const QString filler = words(QStringLiteral("текст"), 25);
        QStringList row{QStringLiteral("Вопрос-%1 %2").arg(i).arg(filler)};
        for (int k = 1; k <= 4; ++k)
            row << QStringLiteral("ответ-%1-%2 %3")
                       .arg(i)
                       .arg(k)
                       .arg(words(QStringLiteral("слово"), 12));
        // Walks through 1, 2, 3, 0, so each of the four letters turns up in the key; question 4
        // gets 0, which prints as А.
        row << QString::number(i % 4);
        rows << row.join(u'|');
    }
    const QStringList pages = printed(QuestionRows::setOf(rows));
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));

    for (const char* field : {"Фамилия", "Имя", "Группа", "Дата"})
        QCOMPARE(pageOf(pages, QString::fromUtf8(field)), 0);
    QCOMPARE(pageOf(pages, QStringLiteral("География")), 0);
    QVERIFY(pages[0].contains(QStringLiteral("1. Вопрос-1")));
    QVERIFY(pages[0].contains(QStringLiteral("А) ответ-1-1")));
    QVERIFY(pages[0].contains(QStringLiteral("Г) ответ-1-4")));

    // The key's lines without blanks (pdftotext keeps some between glyphs, not others).
    QStringList key = pages.last().split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : key)
        line.remove(u' ');
    QCOMPARE(key.first(), QStringLiteral("Ответы:География"));
    // One heading and one line for each of the 24 questions: 25 lines, so nothing else may be
    // printed on the key's page.
    QCOMPARE(key.size(), count + 1);
    QCOMPARE(key[1], QStringLiteral("1—Б"));
    QCOMPARE(key[4], QStringLiteral("4—А"));
    QCOMPARE(key[12], QStringLiteral("12—А"));
    for (int i = 1; i <= count; ++i) {
        // The blank at the end of the search text keeps "Вопрос-1" from matching "Вопрос-10"; the
        // answers below are sought the same way.
        const int page = pageOf(pages, QStringLiteral("Вопрос-%1 ").arg(i));
        QVERIFY(page >= 0 && page < pages.size() - 1);
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(pageOf(pages, QStringLiteral("ответ-%1-%2 ").arg(i).arg(k)), page);
    }
}

void EditorInterchangeTest::questionLongerThanAPageGoesOnOverPages() {
    // 1500 words of five letters with blanks between them: about 9000 characters in one paragraph,
    // meant to be more than an A4 page takes.
    const QString longText =
        QStringLiteral("Начало %1 конец").arg(words(QStringLiteral("очень"), 1500));
    const QStringList pages =
        printed(QuestionRows::setOf({QStringLiteral("Короткий|1|2|3|4|0"),
                                     longText + QStringLiteral("|да|нет|может|никогда|1")}));
    // Not moved to a page of its own: it starts under the first question.
    QCOMPARE(pageOf(pages, QStringLiteral("2. Начало")), 0);
    // The answers follow the text, so this one lands on a later page only if the text ran over. A
    // missing answer gives -1 and fails too.
    QVERIFY(pageOf(pages, QStringLiteral("Б) нет")) > 0);
    QCOMPARE(pageOf(pages, QStringLiteral("Ответы:")), pages.size() - 1);
}

void EditorInterchangeTest::printedSheetLettersEveryAnswerAndKeysEveryRightOne() {
    Question ten;
    ten.text = QStringLiteral("Десять");
    for (int i = 1; i <= 10; ++i)
        ten.answers << QStringLiteral("вариант-%1").arg(i);
    ten.rightAnswers.insert(1);
    Question two;
    two.text = QStringLiteral("Два");
    two.answers = QStringList{QStringLiteral("Верно"), QStringLiteral("Неверно")};
    two.rightAnswers.insert(0);
    Question several;
    several.text = QStringLiteral("Несколько");
    several.answers =
        QStringList{QStringLiteral("п-1"), QStringLiteral("п-2"), QStringLiteral("п-3")};
    several.rightAnswers.insert(0);
    several.rightAnswers.insert(2);
    const QStringList pages = printed({ten, two, several});
    QCOMPARE(pages.size(), 2);
    QString sheet = pages.first();
    sheet.remove(u' ');
    // In the full alphabet К is the twelfth letter, but here it marks the tenth answer: two
    // letters between Д and К are passed over.
    for (const char* line : {"Д)вариант-5", "К)вариант-10", "А)Верно", "Б)Неверно"})
        QVERIFY2(sheet.contains(QString::fromUtf8(line)), line);
    // Boxes only where several answers are right, with a line that says so.
    QVERIFY(sheet.contains(QStringLiteral("Отметьтевсеправильныеответы.")));
    QVERIFY(sheet.contains(QStringLiteral("☐В)п-3")));
    // Exactly the three answers of the third question; the other two have one right answer each
    // and get no box.
    QCOMPARE(sheet.count(u'☐'), 3);
    QStringList key = pages.last().split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : key)
        line.remove(u' ');
    // Past the heading. Answers 0 and 2 of the third question become "А,В", in one line with a
    // comma.
    QCOMPARE(key.mid(1),
             (QStringList{QStringLiteral("1—Б"), QStringLiteral("2—А"), QStringLiteral("3—А,В")}));
}

QTEST_MAIN(EditorInterchangeTest)
#include "tst_editorinterchange.moc"
