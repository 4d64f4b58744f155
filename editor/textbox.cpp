#include "textbox.h"

#include "questionlist.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // Ctrl+Z and Ctrl+Y are the window's, whose history holds every box's typing.
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        if (!m_showing)
            emit edited(text());
    });
}

void TextBox::setText(const QString& text) {
    const QScopedValueRollback showing(m_showing, true);
    setPlainText(text);
    moveCursor(QTextCursor::Start); // a long text is shown from its start
}

int TextBox::heightFor(int lines) const {
    const QMargins margins = contentsMargins();
    return lines * fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) +
           margins.top() + margins.bottom();
}

QSize TextBox::sizeHint() const {
    return {QPlainTextEdit::sizeHint().width(), heightFor(m_lines)};
}

QSize TextBox::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 10, heightFor(1)};
}

// The lines the wrapped text takes at the box's width, up to MostLines.
void TextBox::fitHeight() {
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && lines <= MostLines;
         block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, 1, MostLines);
    setVerticalScrollBarPolicy(lines >= MostLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (lines == m_lines)
        return;
    m_lines = lines;
    setFixedHeight(heightFor(lines));
    updateGeometry();
}

void TextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fitHeight(); // wider or narrower, the text wraps to other lines
}

// Undo and redo are the window's: with its own history off, a box that took their keys
// would swallow them while the teacher types.
bool TextBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination pressed = key->keyCombination();
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            pressed == QKeyCombination(Qt::CTRL | Qt::Key_Y) ||
            pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)) {
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore(); // the file has no line break to hold it
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText())
        insertPlainText(Editor::OneLine(source->text()));
}
