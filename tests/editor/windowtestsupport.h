#pragma once
// Driving the Editor's real window: finding its controls by name and answering the
// modal dialogs it opens, as a user would, from a timer running inside their loops.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace EditorTest {

template <typename Control> Control* control(const QWidget* window, const QString& name) {
    return window->findChild<Control*>(name);
}

// Types a text key by key, as a keyboard would; QTest::keyClicks knows Latin keys only.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Waits for the next modal widget of the given kind and hands it to the answer, once.
// Several can wait at once, each for its own kind (a file dialog, then a message box).
template <typename Modal> class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(Modal*)> answer) : m_answer(std::move(answer)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible())
                return;
            m_timer.stop();
            m_answered = true;
            m_answer(modal);
        });
        m_timer.start();
    }
    bool answered() const { return m_answered; }

private:
    std::function<void(Modal*)> m_answer;
    QTimer m_timer;
    bool m_answered = false;
};

// Types the path into the file dialog's name box and presses Enter; "" cancels.
inline void answerFileDialog(QFileDialog* dialog, const QString& path) {
    if (path.isEmpty()) {
        dialog->reject();
        return;
    }
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

struct SeenMessage {
    QString title;
    QString text;
};

inline void answerMessageBox(QMessageBox* box, SeenMessage& seen) {
    seen = {box->windowTitle(), box->text()};
    box->button(QMessageBox::Ok)->click();
}

} // namespace EditorTest
