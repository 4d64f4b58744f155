// Installs the project into a temporary DESTDIR and checks what a Linux desktop needs
// of it: the programs under their installed names, desktop entries, the MIME type of
// question files, the icon and the AppStream metainfo, all accepted by the validators.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class InstallationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installsTheTree_data();
    void installsTheTree();
    void validatorsAcceptDesktopEntriesAndMetainfo();
    void questionFilesOpenInQvaAndAreOfferedToTheEditor();
    void installedProgramsAnswer_data();
    void installedProgramsAnswer();

private:
    struct Result {
        int exitCode;
        QString output;
    };
    Result run(const QString& program, const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    QString installed(const QString& relative) const { return m_root + "/usr/" + relative; }
    QProcessEnvironment desktopEnvironment() const;

    QTemporaryDir m_destDir;
    QString m_root;
};

InstallationTest::Result InstallationTest::run(const QString& program, const QStringList& args,
                                               const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(60000)) {
        return {-1, program + ": did not finish: " + process.errorString()};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// A desktop that sees only what was installed here, with the installed programs on PATH.
QProcessEnvironment InstallationTest::desktopEnvironment() const {
    QProcessEnvironment env;
    env.insert("PATH", installed("bin") + ":/usr/bin:/bin");
    env.insert("HOME", m_root);
    env.insert("XDG_DATA_HOME", m_root + "/nowhere");
    env.insert("XDG_CONFIG_HOME", m_root + "/nowhere");
    env.insert("XDG_CONFIG_DIRS", m_root + "/nowhere");
    env.insert("XDG_DATA_DIRS", installed("share"));
    return env;
}

void InstallationTest::initTestCase() {
    QVERIFY(m_destDir.isValid());
    m_root = m_destDir.path();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", m_root);
    const Result result = run(CMAKE_COMMAND, {"--install", QVA_BUILD_DIR, "--prefix", "/usr"}, env);
    QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

void InstallationTest::installsTheTree_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    QTest::newRow("QVA") << "bin/qva" << true;
    QTest::newRow("Editor") << "bin/qva-editor" << true;
    QTest::newRow("QVA desktop entry") << "share/applications/io.qva.qva.desktop" << false;
    QTest::newRow("Editor desktop entry") << "share/applications/io.qva.qvaeditor.desktop" << false;
    QTest::newRow("MIME type") << "share/mime/packages/io.qva.qva.xml" << false;
    QTest::newRow("icon") << "share/icons/hicolor/scalable/apps/io.qva.qva.svg" << false;
    QTest::newRow("file icon")
        << "share/icons/hicolor/scalable/mimetypes/application-x-qva-questions.svg" << false;
    QTest::newRow("QVA metainfo") << "share/metainfo/io.qva.qva.metainfo.xml" << false;
    QTest::newRow("Editor metainfo") << "share/metainfo/io.qva.qvaeditor.metainfo.xml" << false;
    QTest::newRow("sample test") << "share/doc/qva/examples/sample-geography.qva" << false;
}

void InstallationTest::installsTheTree() {
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo info(installed(path));
    QVERIFY2(info.isFile(), qPrintable(info.filePath()));
    QVERIFY(info.size() > 0);
    QCOMPARE(info.isExecutable(), executable);
}

void InstallationTest::validatorsAcceptDesktopEntriesAndMetainfo() {
    for (const char* entry : {"io.qva.qva", "io.qva.qvaeditor"}) {
        const QString name = QString::fromLatin1(entry);
        const Result desktop =
            run("desktop-file-validate", {installed("share/applications/" + name + ".desktop")});
        QVERIFY2(desktop.exitCode == 0 && desktop.output.isEmpty(), qPrintable(desktop.output));
        const Result metainfo =
            run("appstreamcli", {"validate", "--no-net", "--explain",
                                 installed("share/metainfo/" + name + ".metainfo.xml")});
        QVERIFY2(metainfo.exitCode == 0, qPrintable(metainfo.output));
    }
}

void InstallationTest::questionFilesOpenInQvaAndAreOfferedToTheEditor() {
    const Result mime = run("update-mime-database", {installed("share/mime")});
    QVERIFY2(mime.exitCode == 0 && !mime.output.contains("arning"), qPrintable(mime.output));
    const Result apps = run("update-desktop-database", {installed("share/applications")});
    QVERIFY2(apps.exitCode == 0, qPrintable(apps.output));

    const QProcessEnvironment env = desktopEnvironment();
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
    QVERIFY2(handlers.output.contains(": io.qva.qva.desktop\n"), qPrintable(handlers.output));
    QVERIFY2(handlers.output.contains("\tio.qva.qvaeditor.desktop\n"), qPrintable(handlers.output));
}

void InstallationTest::installedProgramsAnswer_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("qva") << "qva";
    QTest::newRow("qva-editor") << "qva-editor";
}

void InstallationTest::installedProgramsAnswer() {
    QFETCH(QString, program);
    const Result version = run(installed("bin/" + program), {"--version"});
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(version.output.startsWith(program + " (") &&
                 version.output.contains(QStringLiteral(QVA_VERSION)),
             qPrintable(version.output));
}

QTEST_GUILESS_MAIN(InstallationTest)
#include "tst_installation.moc"
