// The file dialogs, answered as a user answers them: a typed name comes back as a
// full path, cancel gives "", and question files show whatever the case of their
// extension.

#include "filedialogs.h"
#include "modalanswer.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

namespace {

void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[q]\r\n");
}

// Puts a name into the dialog's file name box and presses Return. (Typed key by key,
// a path would pop up the completer, which takes the Return for itself.)
ModalAnswers::Answer typeName(const QString& name, QStringList* listed = nullptr) {
    return [name, listed](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        if (listed) {
            auto* view = dialog->findChild<QAbstractItemView*>("listView");
            QVERIFY(view);
            // The folder is read in the background.
            QVERIFY(
                QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; }));
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                *listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
        }
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

void cancel(QWidget* modal) {
    QTest::keyClick(modal, Qt::Key_Escape);
}

} // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void openAcceptsANameThatDoesNotExist();
    void openListsQuestionFilesWhateverTheCaseOfTheirExtension();
    void saveAsksBeforeReplacingAndAddsNoExtension();
    void cancelGivesEmptyPath();
    void nextDialogStartsInTheLastFolder();
    void listShowsSizesInWordsAndEveryColumnWhole();

private:
    std::unique_ptr<QTemporaryDir> m_tempDir;
    QDir m_dir;
    QWidget m_owner;
};

void FileDialogsTest::init() {
    m_tempDir = std::make_unique<QTemporaryDir>();
    m_dir.setPath(m_tempDir->path());
    QDir::setCurrent(m_dir.path());
}

void FileDialogsTest::openAcceptsANameThatDoesNotExist() {
    clsDlgOpen dialog;
    ModalAnswers answers({typeName("missing.qva")});
    const QString path = dialog.GetOpenFileNameDlg(&m_owner, QuestionFileFilter());
    QVERIFY(answers.allAnswered());
    QCOMPARE(path, m_dir.filePath("missing.qva"));
}

void FileDialogsTest::openListsQuestionFilesWhateverTheCaseOfTheirExtension() {
    touch(m_dir.filePath("lower.qva"));
    touch(m_dir.filePath("UPPER.QVA"));
    touch(m_dir.filePath("other.txt"));
    QStringList listed;
    clsDlgOpen dialog;
    ModalAnswers answers({typeName("UPPER.QVA", &listed)});
    const QString path = dialog.GetOpenFileNameDlg(&m_owner, QuestionFileFilter());
    QVERIFY(answers.allAnswered());
    QCOMPARE(path, m_dir.filePath("UPPER.QVA"));
    listed.sort();
    QCOMPARE(listed, QStringList({"UPPER.QVA", "lower.qva"}));
}

void FileDialogsTest::saveAsksBeforeReplacingAndAddsNoExtension() {
    touch(m_dir.filePath("exists.qva"));
    clsDlgSave dialog;
    // Enter is posted, to arrive once the answer has returned: the replace question it
    // raises is answered by the same timer, which does not run inside its own handler.
    const auto typeAndPostEnter = [](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit);
        edit->setText("exists.qva");
        QCoreApplication::postEvent(
            edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    };
    ModalAnswers answers(
        {typeAndPostEnter, ModalAnswers::press(QMessageBox::Yes), typeName("plain")});
    QCOMPARE(dialog.GetSaveFileNameDlg(&m_owner, QuestionFileFilter()),
             m_dir.filePath("exists.qva"));
    QCOMPARE(dialog.GetSaveFileNameDlg(&m_owner, QuestionFileFilter()), m_dir.filePath("plain"));
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.unexpected(), QStringList());
}

void FileDialogsTest::cancelGivesEmptyPath() {
    clsDlgOpen open;
    clsDlgSave save;
    ModalAnswers answers({cancel, cancel});
    QCOMPARE(open.GetOpenFileNameDlg(&m_owner, QuestionFileFilter()), QString(""));
    QCOMPARE(save.GetSaveFileNameDlg(&m_owner, QuestionFileFilter()), QString(""));
    QVERIFY(answers.allAnswered());
}

void FileDialogsTest::nextDialogStartsInTheLastFolder() {
    QVERIFY(m_dir.mkdir("tests"));
    const QString folder = m_dir.filePath("tests");
    clsDlgOpen dialog;
    QString startedIn;
    ModalAnswers answers({typeName(folder + "/first.qva"), [&](QWidget* modal) {
                              startedIn = qobject_cast<QFileDialog*>(modal)->directory().path();
                              cancel(modal);
                          }});
    QCOMPARE(dialog.GetOpenFileNameDlg(&m_owner, QuestionFileFilter()), folder + "/first.qva");
    QCOMPARE(dialog.GetOpenFileNameDlg(&m_owner, QuestionFileFilter()), QString());
    QVERIFY(answers.allAnswered());
    QCOMPARE(startedIn, folder);
}

// The detail view: sizes in the kit's words, not Qt's "KiB", and the size, type and
// date of every file whole, within a dialog that stays on the screen. The types are
// the MIME database's, in Russian (LANGUAGE=ru, set for this test): "Текстовый документ"
// is wider than the column Qt gives it.
void FileDialogsTest::listShowsSizesInWordsAndEveryColumnWhole() {
    QFile small(m_dir.filePath("small.qva"));
    QVERIFY(small.open(QIODevice::WriteOnly));
    small.write(QByteArray(100, 'x'));
    small.close();
    QFile larger(m_dir.filePath("a question file with a long name of many words.qva"));
    QVERIFY(larger.open(QIODevice::WriteOnly));
    larger.write(QByteArray(qsizetype(3) * 1024, 'x'));
    larger.close();
    QVERIFY(m_dir.mkdir("folder.qva"));

    QStringList sizes;
    QStringList cut;
    const auto look = [&](QWidget* modal) {
        auto* view = modal->findChild<QTreeView*>("treeView");
        QVERIFY(view);
        QVERIFY(
            QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) == 3; }));
        QAbstractItemModel* model = view->model();
        const auto cutCells = [view, model] {
            QStringList cells;
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                for (int column = 1; column < model->columnCount(view->rootIndex()); ++column) {
                    const QModelIndex cell = model->index(row, column, view->rootIndex());
                    if (view->sizeHintForIndex(cell).width() > view->columnWidth(column))
                        cells << cell.data().toString();
                }
            }
            return cells;
        };
        // The columns are fitted once the folder is read, in the background.
        (void)QTest::qWaitFor([&] { return cutCells().isEmpty(); }, 1000);
        cut = cutCells();
        for (int row = 0; row < 3; ++row) {
            const QString name = model->index(row, 0, view->rootIndex()).data().toString();
            sizes << name + ": " + model->index(row, 1, view->rootIndex()).data().toString();
        }
        const QRect available = modal->screen()->availableGeometry();
        QVERIFY(available.contains(modal->frameGeometry()));
        cancel(modal);
    };
    clsDlgOpen dialog;
    ModalAnswers answers({look});
    dialog.GetOpenFileNameDlg(&m_owner, QuestionFileFilter());
    QVERIFY(answers.allAnswered());
    sizes.sort();
    QCOMPARE(sizes, (QStringList{"a question file with a long name of many words.qva: " +
                                     QLocale::system().toString(3.0, 'f', 2) + " КБ",
                                 "folder.qva: ", "small.qva: 100 байт"}));
    QCOMPARE(cut, QStringList());
}

QTEST_MAIN(FileDialogsTest)
#include "tst_filedialogs.moc"
