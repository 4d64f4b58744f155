#include "testoptions.h"

#include <QSettings>
#include <algorithm>

namespace Settings {

namespace {

std::optional<bool> flagValue(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == u"1" || t == u"true")
        return true;
    if (t == u"0" || t == u"false")
        return false;
    return std::nullopt;
}

std::optional<int> countValue(const QString& text, int largest) {
    const QString t = text.trimmed();
    // Digits only: toInt alone would take a sign and blanks inside.
    if (t.isEmpty() || t.size() > 9 ||
        !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int value = t.toInt();
    return value <= largest ? std::optional<int>(value) : std::nullopt;
}

// The text of the key from the first source that gives a valid one.
std::optional<QString> firstValid(const QString& key, const OptionTexts& system,
                                  const OptionTexts& commandLine, const OptionTexts& user) {
    for (const OptionTexts* source : {&system, &commandLine, &user}) {
        const auto found = source->constFind(key);
        if (found != source->cend() && ValidOptionText(key, *found))
            return *found;
    }
    return std::nullopt;
}

OptionTexts read(QSettings::Scope scope) {
    // NativeFormat: on Linux an INI file named QVA.conf, as for every other setting.
    const QSettings settings(QSettings::NativeFormat, scope, QStringLiteral("QVA"),
                             QStringLiteral("QVA"));
    OptionTexts texts;
    for (const QString& key : TestOptionKeys()) {
        if (settings.contains(key))
            texts.insert(key, settings.value(key).toString());
    }
    return texts;
}

} // namespace

QStringList TestOptionKeys() {
    return {ShuffleQuestionsKey, ShuffleAnswersKey, QuestionCountKey, TimeLimitKey};
}

bool ValidOptionText(const QString& key, const QString& text) {
    if (key == ShuffleQuestionsKey || key == ShuffleAnswersKey)
        return flagValue(text).has_value();
    if (key == QuestionCountKey)
        return countValue(text, MaxQuestionCount).has_value();
    if (key == TimeLimitKey)
        return countValue(text, MaxTimeLimit).has_value();
    return false;
}

TestOptions ResolveTestOptions(const OptionTexts& system, const OptionTexts& commandLine,
                               const OptionTexts& user) {
    const auto text = [&](const QString& key) {
        return firstValid(key, system, commandLine, user);
    };
    TestOptions options;
    if (const auto t = text(ShuffleQuestionsKey))
        options.shuffleQuestions = *flagValue(*t);
    if (const auto t = text(ShuffleAnswersKey))
        options.shuffleAnswers = *flagValue(*t);
    if (const auto t = text(QuestionCountKey))
        options.questionCount = *countValue(*t, MaxQuestionCount);
    if (const auto t = text(TimeLimitKey))
        options.timeLimit = *countValue(*t, MaxTimeLimit);
    return options;
}

TestOptions CurrentTestOptions(const OptionTexts& commandLine) {
    return ResolveTestOptions(read(QSettings::SystemScope), commandLine,
                              read(QSettings::UserScope));
}

} // namespace Settings
