// The kinds of question a question file cannot hold, named once: each format's reader
// tells them by these names, so that a report says "верно/неверно" whether the
// question came from GIFT or from Moodle XML.

#include "reading.h"

namespace Interchange {

namespace {

struct Kind {
    QStringView moodleType;
    const char* name;
};

constexpr Kind kinds[] = {
    {u"truefalse", QT_TRANSLATE_NOOP("Interchange", "верно/неверно")},
    {u"shortanswer", QT_TRANSLATE_NOOP("Interchange", "короткий ответ")},
    {u"matching", QT_TRANSLATE_NOOP("Interchange", "на соответствие")},
    {u"randomsamatch", QT_TRANSLATE_NOOP("Interchange", "на соответствие")},
    {u"numerical", QT_TRANSLATE_NOOP("Interchange", "числовой ответ")},
    {u"essay", QT_TRANSLATE_NOOP("Interchange", "эссе")},
    {u"description", QT_TRANSLATE_NOOP("Interchange", "описание без вариантов ответа")},
    {u"multianswer", QT_TRANSLATE_NOOP("Interchange", "вложенные ответы")},
    {u"cloze", QT_TRANSLATE_NOOP("Interchange", "вложенные ответы")},
    {u"calculated", QT_TRANSLATE_NOOP("Interchange", "вычисляемый")},
    {u"calculatedsimple", QT_TRANSLATE_NOOP("Interchange", "вычисляемый")},
    {u"calculatedmulti", QT_TRANSLATE_NOOP("Interchange", "вычисляемый")},
    {u"ddwtos", QT_TRANSLATE_NOOP("Interchange", "перетаскивание в текст")},
    {u"gapselect", QT_TRANSLATE_NOOP("Interchange", "выбор пропущенных слов")},
    {u"ddimageortext", QT_TRANSLATE_NOOP("Interchange", "перетаскивание на изображение")},
    {u"ddmarker", QT_TRANSLATE_NOOP("Interchange", "перетаскивание маркеров")},
    {u"ordering", QT_TRANSLATE_NOOP("Interchange", "упорядочивание")},
};

} // namespace

QString kindNamed(QStringView moodleType) {
    if (moodleType.isEmpty())
        return Texts::tr("без типа");
    for (const Kind& kind : kinds) {
        if (moodleType.compare(kind.moodleType, Qt::CaseInsensitive) == 0)
            return Texts::tr(kind.name);
    }
    // One the kit does not know: its own name, as the file gives it.
    return Texts::tr("«%1»").arg(moodleType);
}

} // namespace Interchange
