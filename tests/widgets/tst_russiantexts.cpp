// Qt's own texts in Russian, as the programs install them under a Russian locale (or
// a C one): the message boxes' buttons and the file dialogs' file types.

#include "translation.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class RussianTextsTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxButtonsAreRussian();
    void fileDialogNamesFoldersInRussian();
    void fileSizesInTheKitsWords_data();
    void fileSizesInTheKitsWords();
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

void RussianTextsTest::fileSizesInTheKitsWords_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<double>("number"); // as the system's locale writes it, 2 decimals
    QTest::addColumn<QString>("unit");
    constexpr qint64 KB = 1024;
    QTest::newRow("nothing") << qint64(0) << -1.0 << "0 байт";
    QTest::newRow("just under a kilobyte") << KB - 1 << -1.0 << "1023 байт";
    QTest::newRow("a kilobyte of 1024") << KB << 1.0 << "КБ";
    QTest::newRow("a part") << 3 * KB / 2 << 1.5 << "КБ";
    // 1023.999 kilobytes, written rounded.
    QTest::newRow("just under a megabyte") << KB * KB - 1 << 1024.0 << "КБ";
    QTest::newRow("megabytes") << 5 * KB * KB << 5.0 << "МБ";
    QTest::newRow("gigabytes") << 3 * KB * KB * KB << 3.0 << "ГБ";
    QTest::newRow("terabytes, the largest unit") << 2048 * KB * KB * KB * KB << 2048.0 << "ТБ";
}

// Qt's dialogs take sizes from the locale's data ("KiB"), which no catalogue reaches.
void RussianTextsTest::fileSizesInTheKitsWords() {
    QFETCH(qint64, bytes);
    QFETCH(double, number);
    QFETCH(QString, unit);
    const QString expected =
        number < 0 ? unit : QLocale::system().toString(number, 'f', 2) + u' ' + unit;
    QCOMPARE(Translation::fileSizeText(bytes), expected);
}

QTEST_MAIN(RussianTextsTest)
#include "tst_russiantexts.moc"
