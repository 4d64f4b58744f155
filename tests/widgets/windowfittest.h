#pragma once
// The window fit tests' common part: the screen comes from the environment (the
// offscreen platform's screen description and the scale), one run per school screen;
// the home folder is a scratch one, the language the environment's and the fonts the
// windows' own.

#include "appfont.h"
#include "question.h"
#include "testfiles.h"
#include "translation.h"
#include "windowfit.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#define QVERIFY_FITS(window)                                                                       \
    do {                                                                                           \
        const QStringList problems = WindowFit::problems(window);                                  \
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));                            \
    } while (false)

namespace FitTest {

inline void setUp(const QTemporaryDir& home) {
    QApplication::setQuitOnLastWindowClosed(false);
    // The language the environment names, as the programs choose it.
    Translation::install(*qApp, Language::fromEnvironment());
    AppFont::apply();
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TEMP", QFile::encodeName(home.path()));
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    qInfo("screen %dx%d, scale %s, %s", screen.width(), screen.height(),
          qgetenv("QT_SCALE_FACTOR").constData(),
          Language::current() == Language::Interface::English ? "English" : "Russian");
}

template <typename Window> std::unique_ptr<Window> shown() {
    auto window = std::make_unique<Window>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was not shown");
    return window;
}

template <typename Control> Control* child(QWidget* window, const char* name) {
    auto* control = window->findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// A test of a short question and one whose text and answers fill many lines.
inline QByteArray questionFile() {
    using TestFiles::FileQuestion;
    const QString longText = QStringLiteral(
        "Какая река, протекающая через Москву, Тверь, Ярославль, Нижний Новгород, Казань, "
        "Самару и Волгоград, впадает в Каспийское море?");
    QString longAnswer;
    for (int i = 0; i < 12; ++i)
        longAnswer += QStringLiteral("Волга — самая длинная река Европы, протекающая по "
                                     "территории России от Валдая до Каспия. ");
    return TestFiles::questionFileBytes(
        {FileQuestion{QStringLiteral("Столица России?"),
                      {QStringLiteral("Москва"), QStringLiteral("Казань"), QStringLiteral("Тверь"),
                       QStringLiteral("Сочи")},
                      QStringLiteral("0")},
         FileQuestion{longText,
                      {longAnswer.trimmed(), QStringLiteral("Дон"), QStringLiteral("Обь"),
                       QStringLiteral("Енисей")},
                      QStringLiteral("0")}});
}

// A question of the most answers, each of three lines or so where the windows are
// narrow, with these right.
inline Question tenLongAnswers(const QList<int>& right) {
    Question q;
    q.text = QStringLiteral("Какие из этих рек впадают в Каспийское море, а какие — в другие "
                            "моря и океаны, если считать от истока до устья?");
    for (int i = 0; i < GreatestAnswers; ++i)
        q.answers << QStringLiteral("Ответ %1: река, протекающая по территории нескольких "
                                    "областей России, с притоками, которые берут начало в "
                                    "болотах и озёрах водораздела, и устьем в дельте")
                         .arg(i + 1);
    for (const int slot : right)
        q.rightAnswers.insert(slot);
    return q;
}

} // namespace FitTest
