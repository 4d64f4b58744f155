// Qt's own texts appear in Russian whatever the locale the program runs in.

#include "translation.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class RussianTextsTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxButtonsAreRussian();
};

void RussianTextsTest::messageBoxButtonsAreRussian() {
    // The test runs under LC_ALL=C.UTF-8.
    QVERIFY2(Translation::installQtRussian(*qApp), "qt6-translations-l10n is not installed");
    QMessageBox box(QMessageBox::Question, "Brevano", "?", QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString("Да"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString("Нет"));
}

QTEST_MAIN(RussianTextsTest)
#include "tst_russiantexts.moc"
