#pragma once
// The window language tests' common part: a language installed as a program installs
// it, and taken out again, so that one test runs both; the windows' texts by name.

#include "language.h"
#include "windowfittest.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTranslator>
#include <memory>

Q_DECLARE_METATYPE(Language::Interface)

namespace WindowLanguage {

using Language::Interface;

// The catalogues a program installs for the language (the kit's for English, Qt's for
// Russian), taken out again when the scope ends, so that one test runs both.
class LanguageScope {
public:
    explicit LanguageScope(Interface language) {
        const bool loaded =
            language == Interface::English
                ? m_translator.load(QStringLiteral(":/i18n/qva_en.qm"))
                : m_translator.load(QStringLiteral("qtbase_ru"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!loaded || !QCoreApplication::installTranslator(&m_translator))
            qFatal("the catalogue is missing (Qt's Russian one: qt6-translations-l10n)");
    }
    ~LanguageScope() { QCoreApplication::removeTranslator(&m_translator); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    QTranslator m_translator;
};

inline QString firstMenu(const QMainWindow& window) {
    return window.menuBar()->actions().value(0) ? window.menuBar()->actions().first()->text()
                                                : QString();
}

inline QString actionText(const QWidget& window, const char* name) {
    const auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    return action ? action->text() : QStringLiteral("(no action %1)").arg(name);
}

using FitTest::shown;

} // namespace WindowLanguage
