// Qt's own texts appear in Russian whatever the locale the program runs in.

#include "translation.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class RussianTextsTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxButtonsAreRussian();
    void fileDialogNamesFoldersInRussian();
};

void RussianTextsTest::messageBoxButtonsAreRussian() {
    // The test runs under LC_ALL=C.UTF-8.
    QVERIFY2(Translation::installQtRussian(*qApp), "qt6-translations-l10n is not installed");
    QMessageBox box(QMessageBox::Question, "Brevano", "?", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString("Да"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString("Нет"));
}

// The file dialogs' "Тип" column: Qt's own catalogue leaves "Folder" in English.
void RussianTextsTest::fileDialogNamesFoldersInRussian() {
    QVERIFY(Translation::installQtRussian(*qApp));
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QCOMPARE(QFileIconProvider().type(QFileInfo(folder.path())), QString("Папка"));
    // Qt's catalogue still answers for what it has.
    QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Name"), QString("Имя"));
}

QTEST_MAIN(RussianTextsTest)
#include "tst_russiantexts.moc"
