#include "keyboardaccess.h"

#include <QApplication>
#include <QFocusFrame>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>

namespace KeyboardAccess {

namespace {

// The application's style, except that Alt alone navigates the menu bar.
class AltKeyMenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void enableMenuBarKeys(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    // A proxy owns its base style: it gets an instance of its own of the application's.
    auto* style = new AltKeyMenuBarStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(bar);
    bar->setStyle(style);

    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        if (!bar->isNativeMenuBar() && !bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().constFirst());
    });
}

void showFocusRing(const QList<QWidget*>& controls) {
    if (controls.isEmpty())
        return;
    // The style draws the ring in the frame's text colour.
    auto* ring = new QFocusFrame(controls.constFirst()->window());
    QPalette palette = ring->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    ring->setPalette(palette);
    ring->hide(); // until one of the controls has the focus
    QObject::connect(qApp, &QApplication::focusChanged, ring,
                     [ring, controls](QWidget*, QWidget* now) {
                         ring->setWidget(controls.contains(now) ? now : nullptr);
                     });
}

QList<QKeySequence> saveAsKeys() {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    const QKeySequence ctrlShiftS(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    if (!keys.contains(ctrlShiftS))
        keys.append(ctrlShiftS);
    return keys;
}

QString withoutMnemonic(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    return plain;
}

} // namespace KeyboardAccess
