#include "wrappingoption.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <QToolTip>

namespace {

QString escapeMnemonics(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}

QString unescapeMnemonics(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

WrappingOption::WrappingOption(QWidget* parent) : QRadioButton(parent) {}

void WrappingOption::setCaption(const QString& caption) {
    setText(escapeMnemonics(caption));
    update();
}

QString WrappingOption::caption() const {
    return unescapeMnemonics(text());
}

QRect WrappingOption::indicatorRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    return style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
}

WrappingOption::CaptionLayout WrappingOption::layoutCaption() const {
    CaptionLayout result;
    const int spacing = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    const QRect indicator = indicatorRect();
    result.area = rect().adjusted(indicator.right() + 1 + spacing, 0, 0, 0);

    const QString text = caption();
    const QFontMetrics metrics = fontMetrics();
    const int width = qMax(1, result.area.width());
    const int maxLines = qMax(1, result.area.height() / metrics.lineSpacing());

    QTextLayout layout(text, font());
    QTextOption textOption(Qt::AlignLeft);
    textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(textOption);
    QList<int> lineStarts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lineStarts.append(line.textStart());
    }
    layout.endLayout();
    lineStarts.append(int(text.size()));

    const int lineCount = int(lineStarts.size()) - 1;
    result.complete = lineCount <= maxLines;
    const int shown = qMin(lineCount, maxLines);
    for (int i = 0; i < shown; ++i) {
        const bool lastShown = i == shown - 1;
        const int end = lastShown ? int(text.size()) : lineStarts[i + 1];
        const QString line = text.mid(lineStarts[i], end - lineStarts[i]).trimmed();
        // The last line that fits takes whatever is left, elided.
        result.lines.append(lastShown && !result.complete
                                ? metrics.elidedText(line.simplified(), Qt::ElideRight, width)
                                : line);
    }
    return result;
}

bool WrappingOption::captionFits() const {
    return layoutCaption().complete;
}

QSize WrappingOption::sizeHint() const {
    const int spacing = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    const QRect indicator = indicatorRect();
    const QFontMetrics metrics = fontMetrics();
    return {indicator.width() + spacing + metrics.horizontalAdvance(caption()) + 2,
            qMax(indicator.height(), metrics.height()) + 2};
}

QSize WrappingOption::minimumSizeHint() const {
    return indicatorRect().size();
}

void WrappingOption::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.rect = indicatorRect();
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, option);

    const CaptionLayout caption = layoutCaption();
    const QFontMetrics metrics = fontMetrics();
    const int textHeight = int(caption.lines.size()) * metrics.lineSpacing();
    int y = caption.area.top() + (caption.area.height() - textHeight) / 2;
    QRect used;
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (const QString& line : caption.lines) {
        const QRect lineRect(caption.area.left(), y, caption.area.width(), metrics.lineSpacing());
        painter.drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        used |= metrics.boundingRect(lineRect, Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }

    if (hasFocus() && !caption.lines.isEmpty()) {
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
            QToolTip::showText(help->globalPos(), caption(), this);
        return true;
    }
    return QRadioButton::event(event);
}
