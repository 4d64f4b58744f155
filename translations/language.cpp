/*
 * Matches locale names to one of two languages. Choosing reads variables through the function
 * passed in and changes nothing. Installing records the language for current() and, for English,
 * loads a translator.
 */
#include "language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace Language {

namespace {

Interface installed = Interface::Russian;

// "en", "en_GB.UTF-8", "en@quot" are English; "ru", "ru_RU.UTF-8" Russian.
std::optional<Interface> named(QByteArrayView locale) {
    const auto is = [locale](QByteArrayView code) {
        // The code must not run on into another letter, so "en_GB" matches "en" but "eng" does
        // not; the size test first keeps the index in range.
        return locale.startsWith(code) &&
               (locale.size() == code.size() || !std::isalpha(uchar(locale[code.size()])));
    };
    if (is("en"))
        return Interface::English;
    if (is("ru"))
        return Interface::Russian;
    return std::nullopt;
}

} // namespace

Interface choose(const Environment& environment) {
    for (const QByteArray& entry : environment("LANGUAGE").split(':'))
        if (const auto language = named(entry))
            return *language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray locale = environment(name);
        // The first non-empty variable decides, even if it names neither language: LC_ALL=C with
        // LANG=en_US gives Russian.
        if (!locale.isEmpty())
            return named(locale).value_or(Interface::Russian);
    }
    return Interface::Russian;
}

Interface fromEnvironment() {
    return choose([](const char* name) { return QByteArray(std::getenv(name)); });
}

bool installCatalogue(QCoreApplication& application, Interface language) {
    installed = language;
    if (language == Interface::Russian)
        return true;
    // Installing does not pass ownership to Qt, so the application as parent keeps the translator
    // alive.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/i18n/qva_en.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

Interface current() {
    return installed;
}

} // namespace Language
