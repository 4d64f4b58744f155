#pragma once
// Whether a window fits its screen and shows every text whole, found by walking its
// controls: the window inside the screen's available area, every visible control inside
// the window and inside each control that holds it, and each control's text within the
// room its style leaves for it, measured with the control's own font. It knows no
// window and no text of this system, so that it checks any window in any language.

#include "wrappingoption.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace WindowFit {

namespace Detail {

inline QString nameOf(const QWidget* control) {
    const QString name = control->objectName().isEmpty()
                             ? QString::fromLatin1(control->metaObject()->className())
                             : control->objectName();
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(control))
        text = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(control))
        text = box->title();
    return text.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, text.left(40));
}

inline QString sizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Parts of another control (a combo box's, an item view's, a line edit's buttons) that
// the control itself is checked for.
inline bool isPartOfAControl(const QWidget* widget, const QWidget* window) {
    if (qobject_cast<const QScrollBar*>(widget) || qobject_cast<const QSplitterHandle*>(widget))
        return true;
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractItemView*>(up) ||
            qobject_cast<const QLineEdit*>(up))
            return true;
    }
    return false;
}

// The content of a scroll area other than an item view may lie below its viewport: it
// scrolls there. It must not be wider.
inline const QWidget* scrolledIn(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
            area && area->viewport() == up)
            return up;
    }
    return nullptr;
}

inline QSize textSize(const QFontMetrics& metrics, const QString& text, int flags = 0,
                      int width = 1 << 20) {
    return metrics.boundingRect(QRect(0, 0, width, 1 << 20), flags | Qt::TextShowMnemonic, text)
        .size();
}

inline QString tooSmall(const QString& what, QSize needed, QSize room) {
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    return QStringLiteral("%1 needs %2, has %3").arg(what, sizeText(needed), sizeText(room));
}

inline QString labelProblem(const QLabel* label) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
        return {};
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0)
        room.setWidth(room.width() - indent);
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    QSize needed = textSize(label->fontMetrics(), label->text(), flags, room.width());
    // A wrapping label tells its height itself, whatever the way it wraps.
    if (label->wordWrap())
        needed.setHeight(label->heightForWidth(label->width()) - label->height() + room.height());
    return tooSmall(QStringLiteral("text"), needed, room.size());
}

inline QString pushButtonProblem(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QSize needed = textSize(button->fontMetrics(), button->text());
    if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    return tooSmall(QStringLiteral("caption"), needed, room.size());
}

// A check or option box shows its indicator whole, and its caption whole or, where the
// box is made no wider than its indicator, not at all.
inline QString checkableProblem(const QAbstractButton* button) {
    if (auto* wrapping = qobject_cast<const WrappingOption*>(button))
        return wrapping->captionFits() ? QString() : QStringLiteral("caption does not fit");
    const bool radio = qobject_cast<const QRadioButton*>(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle* style = button->style();
    const QRect indicator = style->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    if (!button->rect().contains(indicator))
        return QStringLiteral("indicator %1 cut to %2")
            .arg(sizeText(indicator.size()), sizeText(button->size()));
    const QRect room = style->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    if (button->text().isEmpty() || room.width() <= 0)
        return {};
    return tooSmall(QStringLiteral("caption"), textSize(button->fontMetrics(), button->text()),
                    room.size());
}

inline QString groupBoxProblem(const QGroupBox* box) {
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box->alignment();
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    if (!box->rect().contains(title))
        return QStringLiteral("title at %1,%2 %3 outside %4")
            .arg(title.x())
            .arg(title.y())
            .arg(sizeText(title.size()), sizeText(box->size()));
    return tooSmall(QStringLiteral("title"), textSize(box->fontMetrics(), box->title()),
                    title.size());
}

// The text shown, or when there is none, the hint in its place.
inline QString lineEditProblem(const QLineEdit* edit) {
    const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->displayText();
    if (text.isEmpty())
        return {};
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    room = room.marginsRemoved(edit->textMargins());
    room.adjust(2, 1, -2, -1); // QLineEdit's own margins around the text
    // Its buttons (clearing the text) take their room whether shown or not.
    for (const QToolButton* button : edit->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->x() > edit->width() / 2)
            room.setRight(qMin(room.right(), button->x() - 1));
        else
            room.setLeft(qMax(room.left(), button->geometry().right() + 1));
    }
    // And a pixel for the cursor: without it the box scrolls the text by that much.
    return tooSmall(
        QStringLiteral("text"),
        QSize(edit->fontMetrics().horizontalAdvance(text) + 1, edit->fontMetrics().height()),
        room.size());
}

inline QString comboBoxProblem(const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
    return tooSmall(QStringLiteral("choice"),
                    QSize(combo->fontMetrics().horizontalAdvance(combo->currentText()),
                          combo->fontMetrics().height()),
                    room.size());
}

inline QStringList menuBarProblems(const QMenuBar* bar) {
    QStringList problems;
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QRect place = bar->actionGeometry(action);
        const QString name = action->text();
        if (place.isEmpty() || !bar->rect().contains(place)) {
            problems << QStringLiteral("menu \"%1\" is not on the menu bar").arg(name);
            continue;
        }
        const QSize needed = textSize(bar->fontMetrics(), name);
        if (needed.width() > place.width() || needed.height() > place.height())
            problems << QStringLiteral("menu \"%1\" needs %2, has %3")
                            .arg(name, sizeText(needed), sizeText(place.size()));
    }
    return problems;
}

inline QString textProblem(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return labelProblem(label);
    if (auto* button = qobject_cast<const QPushButton*>(control))
        return pushButtonProblem(button);
    if (qobject_cast<const QRadioButton*>(control) || qobject_cast<const QCheckBox*>(control))
        return checkableProblem(static_cast<const QAbstractButton*>(control));
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return groupBoxProblem(box);
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return lineEditProblem(edit);
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return comboBoxProblem(combo);
    return {};
}

// The control's place against each of the controls that hold it, up to the window.
inline QString placeProblem(const QWidget* control, const QWidget* window) {
    const QWidget* scrolled = scrolledIn(control, window);
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        const QRect place(control->mapTo(up, QPoint(0, 0)), control->size());
        const bool inside = up == scrolled ? place.left() >= 0 && place.right() < up->width()
                                           : up->rect().contains(place);
        if (!inside)
            return QStringLiteral("at %1,%2 %3 is outside %4 (%5)")
                .arg(place.x())
                .arg(place.y())
                .arg(sizeText(place.size()), nameOf(up), sizeText(up->size()));
        if (up == window || up == scrolled)
            break; // the scroll area's own place is checked as a control's
    }
    return {};
}

} // namespace Detail

// What of the window's controls does not fit it, one line a fault.
inline QStringList controlProblems(const QWidget* window) {
    using namespace Detail;
    QStringList problems;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(window) || control->isWindow() ||
            isPartOfAControl(control, window))
            continue;
        QStringList faults;
        faults << placeProblem(control, window) << textProblem(control);
        if (auto* bar = qobject_cast<const QMenuBar*>(control))
            faults << menuBarProblems(bar);
        faults.removeAll(QString());
        for (const QString& fault : std::as_const(faults))
            problems << QStringLiteral("%1: %2").arg(nameOf(control), fault);
    }
    return problems;
}

// What does not fit, the window on its screen and its controls, one line a fault;
// empty when the window fits.
inline QStringList problems(const QWidget* window) {
    QStringList problems;
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!available.contains(frame))
        problems << QStringLiteral("%1: the window at %2,%3 %4 is outside the screen's %5")
                        .arg(Detail::nameOf(window))
                        .arg(frame.x())
                        .arg(frame.y())
                        .arg(Detail::sizeText(frame.size()), Detail::sizeText(available.size()));
    return problems + controlProblems(window);
}

} // namespace WindowFit
