#pragma once
// Answers the real modal dialogs and message boxes a test runs into, one after the
// other, as a user would: each answer gets the next modal window that appears. A modal
// window with no answer left is closed and recorded, so a test never hangs on it.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

class ModalAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget* modal)>;

    explicit ModalAnswers(QList<Answer> answers) : m_answers(std::move(answers)) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::look);
        m_timer.start();
    }

    int answered() const { return m_answered; }
    bool allAnswered() const { return m_answered == m_answers.size(); }
    const QStringList& unexpected() const { return m_unexpected; }

    // Answers for message boxes: remembers the box's title, text and icon, then
    // presses the button.
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
    };
    static Answer press(QMessageBox::StandardButton button, Seen* seen = nullptr) {
        return [button, seen](QWidget* modal) {
            QMessageBox* box = see(modal, seen);
            if (QAbstractButton* b = box ? box->button(button) : nullptr)
                b->click();
            else
                closeModal(modal);
        };
    }
    // The same, answered by a key on the box (Return takes its default button, Escape
    // its escape button).
    static Answer key(Qt::Key key, Seen* seen = nullptr) {
        return [key, seen](QWidget* modal) {
            if (QMessageBox* box = see(modal, seen))
                QTest::keyClick(box, key);
            else
                closeModal(modal);
        };
    }

    static QMessageBox* see(QWidget* modal, Seen* seen) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            qWarning("expected a message box, got %s", modal->metaObject()->className());
            return nullptr;
        }
        if (seen) {
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seen->buttons << b->text().remove('&');
        }
        return box;
    }

    static void closeModal(QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal == m_last) {
            if (m_since.elapsed() > 5000) {
                m_unexpected << QStringLiteral("left open: ") + modal->metaObject()->className();
                closeModal(modal);
            }
            return;
        }
        m_last = modal;
        m_since.start();
        if (m_answered < m_answers.size()) {
            m_answers[m_answered++](modal);
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        m_unexpected << (box ? box->text() : QString(modal->metaObject()->className()));
        closeModal(modal);
    }

    QList<Answer> m_answers;
    int m_answered = 0;
    QPointer<QWidget> m_last;
    QElapsedTimer m_since;
    QStringList m_unexpected;
    QTimer m_timer;
};
