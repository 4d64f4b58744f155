// The language the kit speaks, chosen from the environment as gettext programs choose
// theirs, and the English catalogue: complete, and built into the programs.

#include "language.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <QXmlStreamReader>

// Checks how the interface language is picked from four environment variables, and that the
// English catalogue is fully translated and can be installed. The choice is tested through a
// lookup function passed to Language::choose(), so the process's real environment is neither read
// nor changed by these rows. Completeness is checked on the catalogue's XML source, while the
// built-in test uses the compiled catalogue among the program's resources. Only that last test
// changes the language in force.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void chosenFromTheEnvironment_data();
    void chosenFromTheEnvironment();
    void englishCatalogueIsComplete();
    void englishCatalogueIsBuiltIn();
};

using Language::Interface;

// An empty string stands for a variable that is not set. Together the rows fix the order LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG, with Russian when none of them decides.
void LanguageTest::chosenFromTheEnvironment_data() {
    QTest::addColumn<QString>("language"); // LANGUAGE
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<Interface>("expected");
    const auto E = Interface::English, R = Interface::Russian;

    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << "" << R;
    QTest::newRow("LANG=C") << ""
                            << ""
                            << ""
                            << "C" << R;
    QTest::newRow("LANG=POSIX") << ""
                                << ""
                                << ""
                                << "POSIX" << R;
    // C with a codeset still names no language, so it gives the default just as plain C does.
    QTest::newRow("LANG=C.UTF-8") << ""
                                  << ""
                                  << ""
                                  << "C.UTF-8" << R;
    QTest::newRow("LANG=en_US.UTF-8") << ""
                                      << ""
                                      << ""
                                      << "en_US.UTF-8" << E;
    QTest::newRow("LANG=en_GB") << ""
                                << ""
                                << ""
                                << "en_GB" << E;
    QTest::newRow("LANG=ru_RU.UTF-8") << ""
                                      << ""
                                      << ""
                                      << "ru_RU.UTF-8" << R;
    // A language the programs do not speak falls back to Russian, not to English.
    QTest::newRow("LANG=de_DE: not English") << ""
                                             << ""
                                             << ""
                                             << "de_DE.UTF-8" << R;
    // The list is walked from the left: de is passed over, en is taken, and the Russian LANG is
    // not consulted.
    QTest::newRow("LANGUAGE names English first") << "de:en"
                                                  << ""
                                                  << ""
                                                  << "ru_RU.UTF-8" << E;
    // uk is passed over and ru stands before en, so Russian wins although both en and LANG name
    // English.
    QTest::newRow("LANGUAGE names Russian first") << "uk:ru:en"
                                                  << ""
                                                  << ""
                                                  << "en_US.UTF-8" << R;
    // A list without a usable entry does not end the search: the choice moves on to LANG, which
    // gives English.
    QTest::newRow("LANGUAGE names neither") << "de:fr"
                                            << ""
                                            << ""
                                            << "en_US.UTF-8" << E;
    // The region after the underscore is ignored, and LANG=C does not switch LANGUAGE off.
    QTest::newRow("LANGUAGE with a region") << "en_AU"
                                            << ""
                                            << ""
                                            << "C" << E;
    // Matching by the first two letters would take enq for English; the entry has to be compared
    // as a whole word.
    QTest::newRow("a word that starts like one is not it") << "enq:rus"
                                                           << ""
                                                           << ""
                                                           << "C" << R;
    QTest::newRow("LC_ALL wins over LANG") << ""
                                           << "en_US.UTF-8"
                                           << ""
                                           << "ru_RU.UTF-8" << E;
    // LC_ALL=C settles the matter as Russian. The search does not go on to the English values
    // below it.
    QTest::newRow("LC_ALL wins over LC_MESSAGES") << ""
                                                  << "C"
                                                  << "en_US.UTF-8"
                                                  << "en_US.UTF-8" << R;
    QTest::newRow("LC_MESSAGES wins over LANG") << ""
                                                << ""
                                                << "en_US.UTF-8"
                                                << "ru_RU" << E;
}

void LanguageTest::chosenFromTheEnvironment() {
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(Interface, expected);
    const QHash<QByteArray, QByteArray> values{{"LANGUAGE", language.toUtf8()},
                                               {"LC_ALL", lcAll.toUtf8()},
                                               {"LC_MESSAGES", lcMessages.toUtf8()},
                                               {"LANG", lang.toUtf8()}};
    // value() returns an empty array for a name that is not in the table, so a lookup of some
    // other variable looks like an unset one.
    QCOMPARE(Language::choose([&](const char* name) { return values.value(name); }), expected);
}

// lrelease has no option that fails on an unfinished entry: an entry left unfinished
// would show its Russian source text in the English windows.
void LanguageTest::englishCatalogueIsComplete() {
    QFile file(QStringLiteral(QVA_ENGLISH_CATALOGUE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // The context name and the source text come before the translation they belong to, so both are
    // remembered until that translation is read.
    QString context;
    QStringList unfinished;
    QString source;
    // atEnd() also turns true on a parse error, so the loop ends on a damaged file and hasError()
    // below has to tell the two apart.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"source")
            source = xml.readElementText();
        else if (xml.name() == u"translation") {
            // The attributes must be taken first: readElementText() moves the reader on to the end
            // of the element.
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            // Plural translations keep their forms in child elements, which the default mode would
            // treat as an error. Here their texts are joined.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (type == QLatin1String("unfinished") || text.isEmpty())
                unfinished << context + QStringLiteral(": ") + source;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The entries are collected and shown together, so one run names every text still to be
    // translated.
    QVERIFY2(unfinished.isEmpty(),
             qPrintable(QStringLiteral("not translated:\n") + unfinished.join(u'\n')));
}

// The catalogue is not removed afterwards, so a test function added after this one would run with
// English in force.
void LanguageTest::englishCatalogueIsBuiltIn() {
    QVERIFY(QFile::exists(QStringLiteral(":/i18n/qva_en.qm")));
    QVERIFY(Language::installCatalogue(*QCoreApplication::instance(), Interface::English));
    QCOMPARE(Language::current(), Interface::English);
}

// Supplies the application object that installCatalogue() is given above.
QTEST_GUILESS_MAIN(LanguageTest)
#include "tst_language.moc"
