#include "questionlist.h"

#include <QAbstractItemView>

namespace Editor {

QString OneLine(const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : line) {
        switch (c.unicode()) {
        case u'\r':
        case u'\n':
        case 0x2028: // line separator
        case 0x2029: // paragraph separator
            c = u' ';
            break;
        default:
            break;
        }
    }
    return line;
}

QVariant QuestionListModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole)
        return OneLine(QStringListModel::data(index, Qt::EditRole).toString());
    if (role == Qt::ToolTipRole)
        return QStringListModel::data(index, Qt::EditRole);
    return QStringListModel::data(index, role);
}

void QuestionListBox::showPopup() {
    // The opened list grows to its longest entry, up to the whole screen; held to the
    // window, its entries are cut at its edge instead.
    QWidget* popup = view()->window();
    const QWidget* area = window();
    popup->setMaximumWidth(area->width());
    view()->setTextElideMode(Qt::ElideRight);
    QComboBox::showPopup();
    const int areaRight = area->mapToGlobal(QPoint(area->width(), 0)).x();
    if (popup->geometry().right() >= areaRight)
        popup->move(areaRight - popup->width(), popup->y());
}

} // namespace Editor
