// The Editor's window started in Russian and in English: its menus, a message box and
// the caption that counts the questions speak the language.

#include "appfont.h"
#include "editorwindow.h"
#include "modalanswer.h"
#include "windowlanguage.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace WindowLanguage;

class EditorLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void editorSpeaksTheLanguage_data();
    void editorSpeaksTheLanguage();

private:
    QTemporaryDir m_home;
};

void EditorLanguageTest::initTestCase() {
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("TEMP", QFile::encodeName(m_home.path()));
    QApplication::setQuitOnLastWindowClosed(false);
    AppFont::apply();
}

void EditorLanguageTest::editorSpeaksTheLanguage_data() {
    QTest::addColumn<Interface>("language");
    QTest::addColumn<QStringList>("texts");
    // The File menu, its Save entry, the list's caption after a question is added, and
    // the question before changed work is set aside, with its buttons.
    QTest::newRow("Russian") << Interface::Russian
                             << QStringList{"&Файл", "Со&хранить", "Вопросы (1 из 1):",
                                            "Сохранить изменения в файле с вопросами?",
                                            "Да Нет Отмена"};
    QTest::newRow("English") << Interface::English
                             << QStringList{"&File", "&Save", "Questions (1 of 1):",
                                            "Save the changes to the question file?",
                                            "Cancel No Yes"};
}

void EditorLanguageTest::editorSpeaksTheLanguage() {
    QFETCH(Interface, language);
    QFETCH(QStringList, texts);
    const LanguageScope scope(language);
    const auto window = shown<Editor::Form1>();
    QCOMPARE(firstMenu(*window), texts[0]);
    QCOMPARE(actionText(*window, "SaveFileMenu"), texts[1]);

    auto* add = window->findChild<QPushButton*>(QStringLiteral("AddQuestion"));
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    auto* caption = window->findChild<QLabel*>(QStringLiteral("QuestionsNum"));
    QVERIFY(caption);
    QTRY_COMPARE(caption->text(), texts[2]); // the counter follows on a timer

    ModalAnswers::Seen seen;
    ModalAnswers answers({ModalAnswers::press(QMessageBox::Cancel, &seen)});
    window->findChild<QAction*>(QStringLiteral("CreateFileMenu"))->trigger();
    QVERIFY(answers.allAnswered());
    QCOMPARE(seen.text, texts[3]);
    seen.buttons.sort();
    QCOMPARE(seen.buttons.join(u' '), texts[4]);
}

QTEST_MAIN(EditorLanguageTest)
#include "tst_editorlanguage.moc"
