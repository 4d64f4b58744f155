// Installs the project into a temporary DESTDIR, stripped as the package is, and checks
// what a Linux desktop and Debian need of it: the programs under their installed names,
// hardened and stripped, desktop entries, the MIME type of question files, the icon,
// the AppStream metainfo, all accepted by the validators, and the manual pages and the
// changelog compressed reproducibly.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Checks the tree that an install of the build leaves behind. Qt Test calls initTestCase before
// the other slots; it fills a temporary folder and sets m_root, and the later slots find their
// files through installed(). The slots with a _data partner run once per row, and the rows for
// programs and desktop ids come from kit(), so a program added there is tested without further
// edits. Outside tools and the programs themselves go through run(), except gzip, whose output has
// to stay raw bytes.
class InstallationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installsTheTree_data();
    void installsTheTree();
    void validatorsAcceptDesktopEntriesAndMetainfo();
    void desktopFilesNameTheirOwnProgram_data();
    void desktopFilesNameTheirOwnProgram();
    void questionFilesOpenInQvaAndAreOfferedToTheEditor();
    void installedProgramsAnswer_data();
    void installedProgramsAnswer();
    // Qt Test finds a slot's rows by the _data suffix, so this name has to exist even though the
    // rows are the same.
    void installedProgramsAreHardenedAndStripped_data() { installedProgramsAnswer_data(); }
    void installedProgramsAreHardenedAndStripped();
    void manualPagesRenderAndDocumentEveryOption_data();
    void manualPagesRenderAndDocumentEveryOption();
    void compressedDocumentsAreReproducibleAndWhole_data();
    void compressedDocumentsAreReproducibleAndWhole();

private:
    struct Result {
        // It is -1 when the program did not start, ran past the time limit or crashed, so a test
        // for 0 covers those cases too.
        int exitCode;
        QString output; // stdout and stderr merged, unless asked apart
        // Stays empty in merged mode, and also when the program did not finish: that message goes
        // to output.
        QString errors; // stderr, when asked apart
    };
    // Apart is for the manual pages, where a warning on stderr has to be told from the page on
    // stdout.
    enum class Channels { Merged, Apart };
    static Result run(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                      Channels channels = Channels::Merged);
    static QByteArray readFile(const QString& path);
    static QStringList programs();
    static QStringList desktopIds();
    // Takes a path without a leading slash: "bin/qva" gives m_root + "/usr/bin/qva". Before
    // initTestCase m_root is empty and the result would point into the real /usr.
    QString installed(const QString& relative) const { return m_root + "/usr/" + relative; }
    QProcessEnvironment desktopEnvironment() const;

    // Owns the folder on disk and removes it when the test object is destroyed, so paths under
    // m_root last as long as this member.
    QTemporaryDir m_destDir;
    QString m_root;
};

InstallationTest::Result InstallationTest::run(const QString& program, const QStringList& args,
                                               const QProcessEnvironment& env, Channels channels) {
    QProcess process;
    // Environment and channel mode take effect at start, so both are set before it.
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(channels == Channels::Merged ? QProcess::MergedChannels
                                                               : QProcess::SeparateChannels);
    process.start(program, args);
    // The limit is a minute. A program that could not be started also ends up here, and
    // errorString tells the two apart in the failure message.
    if (!process.waitForFinished(60000)) {
        return {-1, program + ": did not finish: " + process.errorString(), {}};
    }
    // After a crash the exit code has no meaning, so it is replaced by -1 and cannot pass for
    // success.
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Merged mode delivers stderr through the standard output channel, so one read gets both in
    // the order they arrived.
    if (channels == Channels::Merged) {
        return {exitCode, QString::fromUtf8(process.readAll()), {}};
    }
    return {exitCode, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray InstallationTest::readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty; callers then fail on their content checks and
    // need no error path of their own.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The installed programs and their desktop ids; the results viewer when it is built.
static const QList<std::pair<QString, QString>>& kit() {
    // Built once and returned by reference. The programs and the ids derived from it keep this
    // order, and the viewer's pair exists only in builds that define QVA_WITH_RESULTS.
    static const QList<std::pair<QString, QString>> programs{
        {"qva", "io.qva.qva"},
        {"qva-editor", "io.qva.qvaeditor"},
#ifdef QVA_WITH_RESULTS
        {"qva-results", "io.qva.qvaresults"},
#endif
    };
    return programs;
}

QStringList InstallationTest::programs() {
    QStringList names;
    for (const auto& program : kit()) {
        names << program.first;
    }
    return names;
}

QStringList InstallationTest::desktopIds() {
    QStringList ids;
    for (const auto& program : kit()) {
        ids << program.second;
    }
    return ids;
}

// A desktop that sees only what was installed here, with the installed programs on PATH.
QProcessEnvironment InstallationTest::desktopEnvironment() const {
    // Starts empty and not from the system's environment, so no variable of the user's own session
    // reaches the desktop tools.
    QProcessEnvironment env;
    // The installed programs come first; the system folders are still needed to find gio itself.
    // GLib passes over an entry whose TryExec is not on PATH, so without the first folder the
    // entries would seem missing.
    env.insert("PATH", installed("bin") + ":/usr/bin:/bin");
    env.insert("HOME", m_root);
    // A folder that this test does not create, so the user's own entries and default applications
    // play no part in the answers.
    env.insert("XDG_DATA_HOME", m_root + "/nowhere");
    env.insert("XDG_CONFIG_HOME", m_root + "/nowhere");
    // Replaces the usual system data folders, so a copy of the package already on the machine
    // cannot make these checks pass.
    env.insert("XDG_DATA_DIRS", installed("share"));
    return env;
}

void InstallationTest::initTestCase() {
    QVERIFY(m_destDir.isValid());
    m_root = m_destDir.path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // CMake puts DESTDIR in front of the prefix: a program for /usr/bin lands in m_root/usr/bin,
    // which is the layout installed() expects.
    env.insert("DESTDIR", m_root);
    const Result result =
        run(CMAKE_COMMAND, {"--install", QVA_BUILD_DIR, "--prefix", "/usr", "--strip"}, env);
    // A failure in initTestCase makes Qt Test skip the remaining slots, so they do not report a
    // missing tree one by one.
    QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

void InstallationTest::installsTheTree_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    // For "qva" this gives bin/qva, share/man/man1/qva.1.gz and share/man/ru/man1/qva.1.gz.
    for (const QString& program : programs()) {
        QTest::addRow("%s", qPrintable(program)) << "bin/" + program << true;
        QTest::addRow("%s manual page", qPrintable(program))
            << "share/man/man1/" + program + ".1.gz" << false;
        QTest::addRow("%s Russian manual page", qPrintable(program))
            << "share/man/ru/man1/" + program + ".1.gz" << false;
    }
    for (const QString& id : desktopIds()) {
        QTest::addRow("%s desktop entry", qPrintable(id))
            << "share/applications/" + id + ".desktop" << false;
        QTest::addRow("%s metainfo", qPrintable(id))
            << "share/metainfo/" + id + ".metainfo.xml" << false;
    }
    // From here on the files belong to the package as a whole, so they have one row and do not
    // depend on kit().
    QTest::newRow("MIME type") << "share/mime/packages/io.qva.qva.xml" << false;
    QTest::newRow("icon") << "share/icons/hicolor/scalable/apps/io.qva.qva.svg" << false;
    QTest::newRow("file icon")
        << "share/icons/hicolor/scalable/mimetypes/application-x-qva-questions.svg" << false;
    QTest::newRow("sample test") << "share/doc/qva/examples/sample-geography.qva" << false;
    QTest::newRow("copyright") << "share/doc/qva/copyright" << false;
    QTest::newRow("changelog") << "share/doc/qva/changelog.gz" << false;
    QTest::newRow("lintian overrides") << "share/lintian/overrides/qva" << false;
}

void InstallationTest::installsTheTree() {
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo info(installed(path));
    QVERIFY2(info.isFile(), qPrintable(info.filePath()));
    QVERIFY(info.size() > 0);
    // Compared both ways: a data file installed with an execute bit fails just as a program
    // without one does.
    QCOMPARE(info.isExecutable(), executable);
}

void InstallationTest::validatorsAcceptDesktopEntriesAndMetainfo() {
    for (const QString& name : desktopIds()) {
        const Result desktop =
            run("desktop-file-validate", {installed("share/applications/" + name + ".desktop")});
        // The validator can print warnings or hints and still exit with 0, so silence is required
        // as well.
        QVERIFY2(desktop.exitCode == 0 && desktop.output.isEmpty(), qPrintable(desktop.output));
        // With --no-net the result does not depend on a connection. The explanations are only
        // shown on failure; the exit code decides.
        const Result metainfo =
            run("appstreamcli", {"validate", "--no-net", "--explain",
                                 installed("share/metainfo/" + name + ".metainfo.xml")});
        QVERIFY2(metainfo.exitCode == 0, qPrintable(metainfo.output));
    }
}

void InstallationTest::desktopFilesNameTheirOwnProgram_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("id");
    for (const auto& [program, id] : kit()) {
        QTest::addRow("%s", qPrintable(id)) << program << id;
    }
}

// The validators accept an entry that starts another program of the kit, or one not
// installed at all; a menu entry that opens the wrong window is only seen here.
void InstallationTest::desktopFilesNameTheirOwnProgram() {
    QFETCH(QString, program);
    QFETCH(QString, id);
    QVERIFY(QFileInfo(installed("bin/" + program)).isExecutable());
    const QString entry =
        QString::fromUtf8(readFile(installed("share/applications/" + id + ".desktop")));
    // Multiline mode ties ^ and $ to single lines. For "qva" the line "Exec=qva %F" matches, while
    // "Exec=qva-editor %F" does not, as a space must follow the name; a TryExec line does not
    // match either, as Exec must start the line.
    QVERIFY2(QRegularExpression("^Exec=" + program + " %[fF]$", QRegularExpression::MultilineOption)
                 .match(entry)
                 .hasMatch(),
             qPrintable(entry));
    // The newlines on both sides make this a match of a whole line, so "TryExec=qva-editor" does
    // not count for "qva".
    QVERIFY2(entry.contains("\nTryExec=" + program + "\n"), qPrintable(entry));
    const QString metainfo =
        QString::fromUtf8(readFile(installed("share/metainfo/" + id + ".metainfo.xml")));
    QVERIFY2(metainfo.contains("<id>" + id + "</id>"), qPrintable(metainfo));
    QVERIFY2(metainfo.contains("<binary>" + program + "</binary>"), qPrintable(metainfo));
    // The ">" in front ties the id to the start of the element's text, so a longer id that merely
    // ends in this one is not accepted.
    QVERIFY2(metainfo.contains(">" + id + ".desktop</launchable>"), qPrintable(metainfo));
}

void InstallationTest::questionFilesOpenInQvaAndAreOfferedToTheEditor() {
    // Builds the MIME cache inside the installed tree. The gio calls below read it, so this has to
    // come first.
    const Result mime = run("update-mime-database", {installed("share/mime")});
    // Leaves out the first letter to match both "Warning" and "warning".
    QVERIFY2(mime.exitCode == 0 && !mime.output.contains("arning"), qPrintable(mime.output));
    // Writes the cache that links MIME types to desktop entries, from which the handlers are
    // listed below.
    const Result apps = run("update-desktop-database", {installed("share/applications")});
    QVERIFY2(apps.exitCode == 0, qPrintable(apps.output));

    const QProcessEnvironment env = desktopEnvironment();
    // Two spellings of the extension, because files from Windows often have it in capitals and
    // must get the same type.
    for (const char* name : {"upper.QVA", "lower.qva"}) {
        QFile file(m_root + "/" + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[2+2=?]\r\n0=3\r\n1=4\r\n2=5\r\n3=22\r\nRa=kZ\r\n");
        file.close();
        const Result type =
            run("gio", {"info", "-a", "standard::content-type", file.fileName()}, env);
        QVERIFY2(type.output.contains("application/x-qva-questions"), qPrintable(type.output));
    }

    const Result handlers = run("gio", {"mime", "application/x-qva-questions"}, env);
    // The colon and blank match the line that names the default application, so being listed as
    // one of several handlers is not enough for qva. The editor is looked for with a leading tab,
    // which is how the indented lists below that line show it.
    QVERIFY2(handlers.output.contains(": io.qva.qva.desktop\n"), qPrintable(handlers.output));
    QVERIFY2(handlers.output.contains("\tio.qva.qvaeditor.desktop\n"), qPrintable(handlers.output));
    // The results viewer reads logs, not question files: offering it for them would
    // only confuse a teacher who double-clicks a test.
    QVERIFY2(!handlers.output.contains("qvaresults"), qPrintable(handlers.output));
}

void InstallationTest::installedProgramsAnswer_data() {
    QTest::addColumn<QString>("program");
    for (const QString& program : programs()) {
        QTest::addRow("%s", qPrintable(program)) << program;
    }
}

void InstallationTest::installedProgramsAnswer() {
    QFETCH(QString, program);
    const Result version = run(installed("bin/" + program), {"--version"});
    QCOMPARE(version.exitCode, 0);
    // The " (" after the name keeps the output of "qva-editor" from passing for "qva". The version
    // is the one this test was built with, so a stale program in the tree is noticed.
    QVERIFY2(version.output.startsWith(program + " (") &&
                 version.output.contains(QStringLiteral(QVA_VERSION)),
             qPrintable(version.output));
}

// Position-independent (ELF type DYN, so address randomisation moves the program too),
// every symbol bound at start (so the relocations can be made read-only), and no symbol
// table left after the stripping install.
void InstallationTest::installedProgramsAreHardenedAndStripped() {
    QFETCH(QString, program);
    const QString path = installed("bin/" + program);
    const Result header = run("readelf", {"--file-header", "--wide", path});
    QVERIFY2(header.exitCode == 0, qPrintable(header.output));
    QVERIFY2(QRegularExpression(R"(Type:\s+DYN)").match(header.output).hasMatch(),
             qPrintable(header.output));
    const Result dynamic = run("readelf", {"--dynamic", "--wide", path});
    // The closing bracket right after FLAGS picks that entry and not FLAGS_1, which is a separate
    // line of the dynamic section.
    QVERIFY2(QRegularExpression(R"(\(FLAGS\)\s+.*\bBIND_NOW\b)").match(dynamic.output).hasMatch(),
             qPrintable(dynamic.output));
    // Shared libraries have type DYN too; the PIE flag is what marks a program.
    QVERIFY2(dynamic.output.contains("PIE"), qPrintable(dynamic.output));
    const Result sections = run("readelf", {"--section-headers", "--wide", path});
    QVERIFY2(sections.exitCode == 0, qPrintable(sections.output));
    // The blanks around the names match whole section names only. The dynamic symbol table is not
    // on the list, since the loader needs it.
    for (const char* section : {" .symtab ", " .debug_info ", " .comment "}) {
        QVERIFY2(!sections.output.contains(QLatin1String(section)),
                 qPrintable(program + " keeps its" + QLatin1String(section) + "section"));
    }
}

void InstallationTest::manualPagesRenderAndDocumentEveryOption_data() {
    QTest::addColumn<QString>("program");
    // Carries its own slash, so "share/man/" + language + "man1/" is right for both values.
    QTest::addColumn<QString>("language"); // the folder under man/, "" for English
    for (const QString& program : programs()) {
        QTest::addRow("%s", qPrintable(program)) << program << QString();
        QTest::addRow("%s in Russian", qPrintable(program)) << program << "ru/";
    }
}

// A page that groff warns about shows garbled to the reader; an option that --help
// lists but the page does not is a page left behind by the program.
void InstallationTest::manualPagesRenderAndDocumentEveryOption() {
    QFETCH(QString, program);
    QFETCH(QString, language);
    const QString page = installed("share/man/" + language + "man1/" + program + ".1.gz");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed width keeps the line breaks, and any warnings about them, independent of the
    // terminal the test runs in.
    env.insert("MANWIDTH", "80");
    // With --local-file the argument is read as a path, not looked up as a page name among the
    // system's manuals.
    const Result rendered =
        run("man", {"--warnings", "-E", "UTF-8", "--local-file", page}, env, Channels::Apart);
    QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.errors));
    // man can exit with 0 although groff warned, so stderr has to be empty as well.
    QVERIFY2(rendered.errors.isEmpty(), qPrintable(rendered.errors));
    QVERIFY2(rendered.output.contains(program), qPrintable(rendered.output));

    const Result help = run(installed("bin/" + program), {"--help"});
    QCOMPARE(help.exitCode, 0);
    // The uncompressed source is searched, not the rendered page, where line breaks could split an
    // option. The test of compressed documents ties this source to the installed file.
    const QString source =
        QString::fromUtf8(readFile(QVA_PACKAGING_DIR "/man/" + language + program + ".1"));
    // The lookbehind rejects dashes that follow a letter, digit or another dash, so "a--b" is not
    // taken for an option. The capture is the name without its dashes.
    const QRegularExpression option(R"((?<![\w-])--([a-z][a-z-]*))");
    int options = 0;
    for (const QRegularExpressionMatch& match : option.globalMatch(help.output)) {
        ++options;
        const QString name = match.captured(1);
        // The page source writes a hyphen as "\-", so "dry-run" would be looked for as
        // "\-\-dry\-run".
        QVERIFY2(source.contains("\\-\\-" + QString(name).replace('-', "\\-")),
                 qPrintable(program + " --" + name + " is missing from the manual page"));
    }
    // Without this, a help text in which the pattern finds nothing would pass, as the loop would
    // check nothing.
    QVERIFY2(options >= 2, qPrintable(help.output));
}

void InstallationTest::compressedDocumentsAreReproducibleAndWhole_data() {
    QTest::addColumn<QString>("path");
    // Relative to the packaging folder, while path is relative to the installed /usr.
    QTest::addColumn<QString>("source");
    for (const QString& program : programs()) {
        QTest::addRow("%s manual page", qPrintable(program))
            << "share/man/man1/" + program + ".1.gz"
            << "man/" + program + ".1";
        QTest::addRow("%s Russian manual page", qPrintable(program))
            << "share/man/ru/man1/" + program + ".1.gz"
            << "man/ru/" + program + ".1";
    }
    QTest::newRow("changelog") << "share/doc/qva/changelog.gz"
                               << "changelog";
}

// gzip -9n: no file name and no time in the header (the same sources give the same
// package bytes), best compression, and the content exactly its source.
void InstallationTest::compressedDocumentsAreReproducibleAndWhole() {
    QFETCH(QString, path);
    QFETCH(QString, source);
    const QByteArray bytes = readFile(installed(path));
    // A gzip file has ten bytes of header and eight of trailer, so more than 18 means there is
    // content, and the indexes used below are in range.
    QVERIFY(bytes.size() > 18);
    QCOMPARE(bytes.left(3), QByteArray("\x1f\x8b\x08"));
    QCOMPARE(int(bytes[3]), 0);                     // no name, comment or extra field
    // Built from a count and a character, because a literal of NULs would be read as an empty
    // string.
    QCOMPARE(bytes.mid(4, 4), QByteArray(4, '\0')); // no modification time
    QCOMPARE(int(bytes[8]), 2);                     // compressed with -9
    // Not started through run(), which decodes output as UTF-8 text; the comparison below needs
    // the bytes as they are.
    QProcess gunzip;
    gunzip.start("gzip", {"--decompress", "--stdout", installed(path)});
    QVERIFY(gunzip.waitForFinished(60000));
    QCOMPARE(gunzip.exitCode(), 0);
    QCOMPARE(gunzip.readAllStandardOutput(), readFile(QVA_PACKAGING_DIR "/" + source));
}

QTEST_GUILESS_MAIN(InstallationTest)
#include "tst_installation.moc"
