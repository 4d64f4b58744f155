#pragma once
// A box for a question's text or an answer: it wraps its text and grows with it, up to
// a few lines, then scrolls. The file holds each text on one line, so a line break
// typed or pasted is shown as the blank the file will hold; Enter is left to the
// window, Tab moves on.
//
// edited() tells of the user's changes only; setText() shows a text without telling.

#include <QPlainTextEdit>

class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The most lines the box grows to before it scrolls.
    static constexpr int MostLines = 6;

signals:
    void edited(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int heightFor(int lines) const;
    void fitHeight();

    bool m_showing = false;
    int m_lines = 1;
};
