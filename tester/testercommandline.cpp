/*
 * Builds the callback that recognises QVA's own options while the shared parser walks argv. It
 * returns how many arguments it used, 1 or 2, or 0 for one it does not know, or -1 with errorText
 * filled in. Accepted values land in texts, which a refused option leaves as it was.
 */
#include "testercommandline.h"

#include <QCoreApplication>
#include <string_view>

namespace Tester::CommandLine {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("CommandLine", text);
}

struct Option {
    std::string_view name;
    const QString& key;
    bool takesValue;
};

} // namespace

::CommandLine::OwnOptions OwnOptions(Settings::OptionTexts& texts) {
    // texts is held by reference, so it must outlive the returned callback.
    return [&texts](int argc, const char* const* argv, int i, QString& errorText) {
        const Option options[] = {
            {"--shuffle-questions", Settings::ShuffleQuestionsKey, false},
            {"--shuffle-answers", Settings::ShuffleAnswersKey, false},
            {"--question-count", Settings::QuestionCountKey, true},
            {"--time-limit", Settings::TimeLimitKey, true},
        };
        const std::string_view arg = argv[i];
        // Without '=' find gives npos and the whole argument is the name, so name == arg below
        // means that no value is attached.
        const std::string_view name = arg.substr(0, arg.find('='));
        for (const Option& option : options) {
            if (name != option.name)
                continue;
            const QString shown = QString::fromUtf8(name);
            if (!option.takesValue) {
                if (name != arg) {
                    errorText = tr("у параметра «%1» нет значения").arg(shown);
                    return -1;
                }
                texts.insert(option.key, QStringLiteral("1"));
                return 1;
            }
            int span = 1;
            QString value;
            if (name != arg) {
                value = QString::fromUtf8(arg.substr(name.size() + 1));
            } else if (i + 1 < argc) {
                // Whatever follows is taken as the value, even another option; ValidOptionText
                // then judges it.
                value = QString::fromUtf8(argv[i + 1]);
                span = 2;
            } else {
                errorText = tr("параметру «%1» нужно значение").arg(shown);
                return -1;
            }
            if (!Settings::ValidOptionText(option.key, value)) {
                errorText = tr("неверное значение параметра «%1»: «%2»").arg(shown, value);
                return -1;
            }
            texts.insert(option.key, value.trimmed());
            return span;
        }
        return 0;
    };
}

} // namespace Tester::CommandLine
