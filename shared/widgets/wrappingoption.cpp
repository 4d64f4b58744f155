#include "wrappingoption.h"

#include "wrappedtext.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace {

// Room kept above and below the caption's lines, for the focus frame.
constexpr int LineMargin = 1;

} // namespace

WrappingOption::WrappingOption(QWidget* parent) : QRadioButton(parent) {}

void WrappingOption::setCaption(const QString& caption) {
    m_caption = caption;
    setText(WrappedText::withoutMnemonic(WrappedText::bounded(caption)));
    updateGeometry();
    update();
}

QString WrappingOption::caption() const {
    return m_caption;
}

void WrappingOption::setCheckBox(bool checkBox) {
    if (checkBox == m_checkBox)
        return;
    m_checkBox = checkBox;
    // Qt tells an option button from a check box by this, screen readers included.
    setAutoExclusive(!checkBox);
    updateGeometry();
    update();
}

QRect WrappingOption::indicatorRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    return style()->subElementRect(
        m_checkBox ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, this);
}

int WrappingOption::labelSpacing() const {
    return style()->pixelMetric(m_checkBox ? QStyle::PM_CheckBoxLabelSpacing
                                           : QStyle::PM_RadioButtonLabelSpacing,
                                nullptr, this);
}

QRect WrappingOption::captionArea(const QRect& button) const {
    return button.adjusted(indicatorRect().right() + 1 + labelSpacing(), 0, 0, 0);
}

WrappingOption::CaptionLayout WrappingOption::layoutCaption() const {
    CaptionLayout result;
    result.area = captionArea(rect());
    const QFontMetrics metrics = fontMetrics();
    const int width = qMax(1, result.area.width());
    const int maxLines = qMax(1, (result.area.height() - 2 * LineMargin) / metrics.lineSpacing());

    const QStringList lines = WrappedText::lines(WrappedText::bounded(m_caption), font(), width);
    result.complete = lines.size() <= maxLines;
    result.lines = lines.mid(0, maxLines);
    if (!result.complete) {
        // The last line that fits takes whatever is left, elided.
        const QString rest = lines.mid(maxLines - 1).join(u' ');
        result.lines.last() = metrics.elidedText(rest.simplified(), Qt::ElideRight, width);
    }
    return result;
}

bool WrappingOption::captionFits() const {
    return layoutCaption().complete;
}

int WrappingOption::heightForWidth(int width) const {
    const QRect area = captionArea(QRect(0, 0, width, 1));
    const auto lines = WrappedText::lines(WrappedText::bounded(m_caption), font(), area.width());
    const int textHeight = int(qMax(qsizetype(1), lines.size())) * fontMetrics().lineSpacing();
    return qMax(indicatorRect().height(), textHeight) + 2 * LineMargin;
}

QSize WrappingOption::sizeHint() const {
    const int spacing = labelSpacing();
    const QRect indicator = indicatorRect();
    const QFontMetrics metrics = fontMetrics();
    return {indicator.width() + spacing +
                metrics.horizontalAdvance(WrappedText::bounded(m_caption)) + 2,
            qMax(indicator.height(), metrics.height()) + 2 * LineMargin};
}

QSize WrappingOption::minimumSizeHint() const {
    return indicatorRect().size();
}

void WrappingOption::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const CaptionLayout caption = layoutCaption();
    const QFontMetrics metrics = fontMetrics();
    const int textHeight = int(caption.lines.size()) * metrics.lineSpacing();
    int y = caption.area.top() + (caption.area.height() - textHeight) / 2;

    // The indicator beside the first line: by a caption of many lines it stays where
    // the caption begins.
    // The focus is drawn on a chosen option only: a focus ring or frame on an answer
    // not chosen is easily taken for a choice, and a test's answers hold the focus
    // while none is chosen yet. A check box is chosen on its own: its focus shows
    // which one Space toggles.
    const bool focusShown = hasFocus() && (isChecked() || m_checkBox);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    if (!focusShown)
        option.state &= ~QStyle::State_HasFocus;
    option.rect = indicatorRect();
    if (!caption.lines.isEmpty())
        option.rect.moveTop(qMax(0, y + (metrics.lineSpacing() - option.rect.height()) / 2));
    painter.drawPrimitive(
        m_checkBox ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton, option);

    QRect used;
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (const QString& line : caption.lines) {
        const QRect lineRect(caption.area.left(), y, caption.area.width(), metrics.lineSpacing());
        painter.drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        used |= metrics.boundingRect(lineRect, Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }

    if (focusShown && !caption.lines.isEmpty()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = used.adjusted(-1, 0, 1, 0) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingOption::hitButton(const QPoint& pos) const {
    // The whole area is the option, wrapped lines included.
    return rect().contains(pos);
}

bool WrappingOption::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (captionFits())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), WrappedText::bounded(m_caption), this);
        return true;
    }
    return QRadioButton::event(event);
}
