/*
 * Reads the kit's keys from the lab's file and the user's, and picks the text that counts for
 * each. KeyTable holds one rule per key: who may set it and which texts are valid. ReadLabFile and
 * ReadUserFile copy only the table's keys into maps, without dropping invalid texts. Resolve then
 * applies the rule to those maps and does no reading of its own, so callers decide when files are
 * read.
 */
#include "labsettings.h"

#include "gradescale.h"
#include "settings.h"
#include "testoptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#ifndef QVA_LAB_SETTINGS_FILE
#error "QVA_LAB_SETTINGS_FILE is set by the build"
#endif

namespace Settings {

namespace {

bool anyText(const QString& text) {
    return !text.trimmed().isEmpty();
}

// Tests the range as well as the number: "1,5" does not parse, and "nan" parses but fails both
// comparisons.
bool scaleText(const QString& text) {
    bool ok = false;
    const double scale = text.trimmed().toDouble(&ok); // C locale: a dot, as Qt writes it
    return ok && scale >= MinScale && scale <= MaxScale;
}

bool optionText(const QString& key, const QString& text) {
    return ValidOptionText(key, text);
}

// Hands out a reference to one string per process, so a path assigned through it is what later
// LabSettingsFile calls return.
QString& labFileInUse() {
    static QString path = QStringLiteral(QVA_LAB_SETTINGS_FILE);
    return path;
}

OptionTexts textsOf(const QSettings& settings) {
    OptionTexts texts;
    for (const KeyRule& rule : KeyTable()) {
        // Keeps "not set" apart from "set to nothing": a key with an empty value goes into the
        // map, where ReadLabFile can report it and Resolve can see that the lab holds it.
        if (!settings.contains(rule.key))
            continue;
        // An INI value with commas ("50,70,85", a path) reads as a list: its text again.
        const QVariant value = settings.value(rule.key);
        texts.insert(rule.key, value.typeId() == QMetaType::QStringList
                                   ? value.toStringList().join(u',')
                                   : value.toString());
    }
    return texts;
}

} // namespace

const QList<KeyRule>& KeyTable() {
    // Built on the first call and not changed afterwards, so the pointers FindKey returns stay
    // good. The valid member is a plain function pointer, so the lambdas cannot capture and each
    // names its own key. Review is compared exactly, without trimming or folding case.
    static const QList<KeyRule> table{
        {QStringLiteral("ResultsLog"), Setter::LabOnly, anyText},
        {ShuffleQuestionsKey, Setter::LabThenCommandLine,
         [](const QString& t) { return optionText(ShuffleQuestionsKey, t); }},
        {ShuffleAnswersKey, Setter::LabThenCommandLine,
         [](const QString& t) { return optionText(ShuffleAnswersKey, t); }},
        {QuestionCountKey, Setter::LabThenCommandLine,
         [](const QString& t) { return optionText(QuestionCountKey, t); }},
        {TimeLimitKey, Setter::LabThenCommandLine,
         [](const QString& t) { return optionText(TimeLimitKey, t); }},
        {StudentsKey, Setter::LabOnly, anyText},
        {TestsFolderKey, Setter::LabOnly, anyText},
        {GradeScaleKey, Setter::LabOnly,
         [](const QString& t) { return Grades::ParseScale(t).has_value(); }},
        {ReviewKey, Setter::LabOnly, [](const QString& t) { return t == ReviewMistakes; }},
        {QStringLiteral("Scale"), Setter::UserThenLab, scaleText},
    };
    return table;
}

const KeyRule* FindKey(const QString& key) {
    for (const KeyRule& rule : KeyTable()) {
        if (rule.key == key)
            return &rule;
    }
    return nullptr;
}

QString LabSettingsFile() {
    return labFileInUse();
}

void UseLabSettingsFileInThisProcess(const QString& path) {
    labFileInUse() = path;
}

LabFile ReadLabFile(const QString& path) {
    LabFile lab;
    lab.path = path;
    const QFileInfo info(path);
    // exists() follows links, so a link to a missing target counts as absent there; isSymLink()
    // lets it through to be reported as unreadable.
    if (!info.exists() && !info.isSymLink())
        return lab; // a lab that sets nothing
    QFile file(path);
    // Set ahead of the checks so that each early return below reports the file; cleared once the
    // settings have parsed.
    lab.unreadable = true;
    if (!info.isFile())
        return lab;
    // Opened only to learn the system's reason for a failure, since QSettings gives just a status.
    if (!file.open(QIODevice::ReadOnly)) {
        lab.reason = file.errorString();
        return lab;
    }
    file.close();
    // NativeFormat on a path: an INI file, as Qt writes QVA.conf.
    const QSettings settings(path, QSettings::NativeFormat);
    if (settings.status() != QSettings::NoError)
        return lab;
    lab.unreadable = false;
    lab.texts = textsOf(settings);
    for (const KeyRule& rule : KeyTable()) {
        const auto found = lab.texts.constFind(rule.key);
        // Keys the user may set are passed over, so a bad Scale in the lab's file is not listed.
        if (rule.setter != Setter::UserThenLab && found != lab.texts.cend() && !rule.valid(*found))
            lab.invalidKeys << rule.key;
    }
    return lab;
}

OptionTexts ReadUserFile() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("QVA"),
                       QStringLiteral("QVA"));
    settings.setFallbacksEnabled(false); // the system folders are the environment's to name
    return textsOf(settings);
}

QString Resolve(const QString& key, const LabFile& lab, const OptionTexts& commandLine,
                const OptionTexts& user) {
    // A key without a row in the table gives "", the same as a key nobody set.
    const KeyRule* rule = FindKey(key);
    if (!rule)
        return {};
    QList<const OptionTexts*> sources;
    switch (rule->setter) {
    case Setter::LabOnly:
        sources = {&lab.texts};
        break;
    case Setter::LabThenCommandLine:
        // A key the lab's file holds, even with a mistyped value, is the lab's: the
        // mistake is said on the registration screen, not mended from the command line.
        sources = {lab.texts.contains(key) ? &lab.texts : &commandLine};
        break;
    case Setter::UserThenLab:
        sources = {&user, &lab.texts};
        break;
    }
    // An invalid text falls through to the next source, if the rule has one. For Scale, "9" from
    // the user and "1.5" from the lab give "1.5"; for TimeLimit, "abc" from the lab gives "" even
    // with "30" on the command line.
    for (const OptionTexts* source : sources) {
        const auto found = source->constFind(key);
        if (found != source->cend() && rule->valid(*found))
            return *found;
    }
    return {};
}

} // namespace Settings
