#include "questionframe.h"

#include "wrappedtext.h"
#include "wrappingoption.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {

// Inside the frame's line on every side.
constexpr int Border = 2;
// Added to what an answer needs, so that answers packed at their need stay apart.
constexpr int OptionSpacing = 6;

// A question as a label, so screen readers read it, wrapped like the answer options:
// at word boundaries and inside a word too long for a line (QLabel keeps such a word
// whole and cuts it off at the edge).
class QuestionText : public QLabel {
public:
    explicit QuestionText(QWidget* parent) : QLabel(parent) {
        setObjectName(QStringLiteral("QuestionText"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }

    int heightForWidth(int width) const override {
        return int(WrappedText::lines(text(), font(), width).size()) * fontMetrics().lineSpacing();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const int lineSpacing = fontMetrics().lineSpacing();
        int y = 0;
        for (const QString& line : WrappedText::lines(text(), font(), width())) {
            painter.drawText(QRect(0, y, width(), lineSpacing),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
            y += lineSpacing;
        }
    }
};

} // namespace

// The frame's scrolling area: transparent, no frame of its own, no tab stop.
class QuestionFrame::Scroll : public QScrollArea {
public:
    explicit Scroll(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus); // the answers take the focus, not their frame
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
    }
    // A hidden area places its viewport only when shown; the window's layout is
    // read before that.
    void placeViewport() { setViewportMargins(0, 0, 0, 0); }
};

QuestionFrame::QuestionFrame(const QuestionLayout::Measures& measures, QWidget* parent)
    : QGroupBox(parent), m_measures(measures) {
    m_scroll = new Scroll(this);
    m_content = new QWidget;
    m_text = new QuestionText(m_content);
    m_text->hide();
    m_hint = new QLabel(tr("Правильных ответов может быть несколько"), m_content);
    m_hint->setObjectName(QStringLiteral("SeveralRightHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    QFont italic = m_hint->font();
    italic.setItalic(true);
    m_hint->setFont(italic);
    m_hint->hide();
    m_scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false); // the frame shows through
}

void QuestionFrame::setOptions(const QList<WrappingOption*>& options) {
    m_options = options;
    for (WrappingOption* option : std::as_const(m_options)) {
        option->setParent(m_content);
        option->installEventFilter(this);
    }
    setShape(int(m_options.size()), false);
    layOut();
}

void QuestionFrame::setShape(int answerCount, bool severalRight) {
    m_shown = qBound(qsizetype(0), qsizetype(answerCount), m_options.size());
    m_severalRight = severalRight;
    for (qsizetype k = 0; k < m_options.size(); ++k) {
        m_options[k]->setCheckBox(severalRight);
        m_options[k]->setVisible(k < m_shown);
    }
    m_hint->setVisible(severalRight);
    setAccessibleDescription(severalRight ? m_hint->text() : QString());
}

void QuestionFrame::setCaption(const QString& caption) {
    m_caption = caption;
    layOut();
    m_scroll->verticalScrollBar()->setValue(0); // a new question is read from its top
}

bool QuestionFrame::eventFilter(QObject* watched, QEvent* event) {
    // An answer reached by the keyboard is scrolled into view; one taller than the view
    // shows its beginning. A click leaves the view where the student put it, and the
    // focus the window puts on the answers for a new question leaves it at the top.
    const auto byKeyboard = [](const QEvent* event) {
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
               reason == Qt::ShortcutFocusReason;
    };
    if (event->type() == QEvent::FocusIn && byKeyboard(event)) {
        if (auto* option = qobject_cast<QWidget*>(watched); option && scrolls()) {
            if (option->height() > m_scroll->viewport()->height())
                m_scroll->verticalScrollBar()->setValue(option->y());
            else
                m_scroll->ensureWidgetVisible(option, 0, 0);
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

bool QuestionFrame::scrolls() const {
    return m_scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void QuestionFrame::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    layOut();
}

void QuestionFrame::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        layOut();
}

bool QuestionFrame::captionFits() const {
    // The style puts the caption at some indent; keep the same room on the right.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QString shown = WrappedText::bounded(m_caption);
    option.text = shown;
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const int room = qMax(0, width() - 2 * qMax(label.left(), 4) - 2);
    return fontMetrics().horizontalAdvance(shown) <= room;
}

QRect QuestionFrame::viewportArea() const {
    int top = Border;
    if (!m_wrapped) {
        // Under the caption line, so that scrolled answers never cover the question.
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QRect label =
            style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
        top = qBound(Border, label.bottom() + 1, m_measures.designFirstTop);
    }
    return {Border, top, qMax(0, width() - 2 * Border), qMax(0, height() - top - Border)};
}

int QuestionFrame::optionWidth(int contentWidth) const {
    const int margin = m_measures.optionLeft - Border;
    return qMax(1, qMin(m_measures.optionWidth, contentWidth - 2 * margin));
}

QuestionLayout::Plan QuestionFrame::planFor(int contentWidth, int frameHeight) const {
    const int width = optionWidth(contentWidth);
    QList<int> needed;
    for (qsizetype k = 0; k < m_shown; ++k)
        needed.append(m_options[k]->heightForWidth(width) + OptionSpacing);
    QuestionLayout::Head head;
    head.questionHeight = m_wrapped ? m_text->heightForWidth(width) : 0;
    head.hintHeight = m_severalRight ? m_hint->heightForWidth(width) : 0;
    return QuestionLayout::plan(m_measures, frameHeight, head, needed);
}

int QuestionFrame::wholeHeight(int atLeast) const {
    return qMax(atLeast, planFor(viewportArea().width(), atLeast).contentHeight);
}

void QuestionFrame::layOut() {
    const QString shown = WrappedText::bounded(m_caption);
    m_wrapped = !captionFits();
    setTitle(m_wrapped ? QString() : WrappedText::withoutMnemonic(shown));
    setAccessibleName(shown);
    m_text->setText(m_wrapped ? shown : QString());
    m_text->setVisible(m_wrapped);

    const QRect area = viewportArea();
    int contentWidth = area.width();
    QuestionLayout::Plan plan = planFor(contentWidth, height());
    const bool scroll = plan.contentHeight > height();
    if (scroll) {
        contentWidth -= m_scroll->verticalScrollBar()->sizeHint().width();
        plan = planFor(contentWidth, height());
    }
    m_scroll->setVerticalScrollBarPolicy(scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_scroll->setGeometry(area);
    m_scroll->placeViewport();

    // The plan is in the frame's coordinates; the content starts at the viewport.
    const int left = m_measures.optionLeft - area.left();
    const int width = optionWidth(contentWidth);
    m_content->resize(contentWidth, qMax(area.height(), plan.contentHeight - area.top()));
    m_text->setGeometry(left, m_measures.questionTop - area.top(), width, plan.questionHeight);
    m_hint->setGeometry(left, plan.hintTop - area.top(), width, plan.hintHeight);
    for (qsizetype k = 0; k < m_shown; ++k)
        m_options[k]->setGeometry(left, plan.optionTops[k] - area.top(), width,
                                  plan.optionHeights[k]);
}
