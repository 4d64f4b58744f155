/*
 * Parses the texts of a test's options and gathers them into one TestOptions. The key table checks
 * texts through ValidOptionText, which uses the same parsers as ResolveTestOptions, so a text that
 * Resolve lets through also parses here.
 */
#include "testoptions.h"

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
    // Nine digits at most, so the value fits an int before it is compared with the limit: " 45 "
    // gives 45, while "1441" is refused as a time limit.
    const int value = t.toInt();
    return value <= largest ? std::optional<int>(value) : std::nullopt;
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
    // Other keys are not judged here; their rules in the key table have checks of their own.
    return false;
}

TestOptions ResolveTestOptions(const LabFile& lab, const OptionTexts& commandLine) {
    const auto text = [&](const QString& key) { return Resolve(key, lab, commandLine, {}); };
    TestOptions options;
    // Tests whether a value was given, not whether it is true, so "0" still assigns false. A key
    // nobody validly set resolves to "", which does not parse, and the default stays.
    if (const auto t = flagValue(text(ShuffleQuestionsKey)))
        options.shuffleQuestions = *t;
    if (const auto t = flagValue(text(ShuffleAnswersKey)))
        options.shuffleAnswers = *t;
    if (const auto t = countValue(text(QuestionCountKey), MaxQuestionCount))
        options.questionCount = *t;
    if (const auto t = countValue(text(TimeLimitKey), MaxTimeLimit))
        options.timeLimit = *t;
    options.gradeScale = Grades::ParseScale(text(GradeScaleKey));
    return options;
}

TestOptions CurrentTestOptions(const OptionTexts& commandLine, const LabFile& lab) {
    return ResolveTestOptions(lab, commandLine);
}

} // namespace Settings
