#pragma once
// Question files for QVA's tests, written byte by byte without the code under test.

#include "labsettings.h"
#include "resultslogappend.h"
#include "spool.h"
#include "testfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace TesterTest {

using TestFiles::FileQuestion;
using TestFiles::questionFileBytes;
using TestFiles::readBytes;
using TestFiles::scrambled;
using TestFiles::writeBytes;

// n questions "Вопрос i" with answers "Ответ i.k" and the given right answers.
inline QList<FileQuestion> numberedQuestions(const QList<QByteArray>& rights) {
    QList<FileQuestion> questions;
    for (int i = 0; i < rights.size(); ++i) {
        FileQuestion q;
        q.text = QStringLiteral("Вопрос %1").arg(i + 1);
        for (int k = 0; k < 4; ++k)
            q.answers[k] = QStringLiteral("Ответ %1.%2").arg(i + 1).arg(k + 1);
        q.right = rights[i];
        questions.append(q);
    }
    return questions;
}

// An append that waits up to the given time for the log's lock, looking often.
inline ResultsLog::AppendOptions waitingForTheLock(std::chrono::milliseconds wait) {
    ResultsLog::AppendOptions options;
    options.lockWait = wait;
    options.lockPoll = std::chrono::milliseconds(10);
    return options;
}

// A window's test run in its own folder: home and temporary folder both, and no
// settings or spool of this machine (the log is ~/QVA.txt; a line is kept only in
// ~/spool, once the test makes that folder).
inline void useAsHomeWithoutSettings(const QTemporaryDir& home) {
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TEMP", QFile::encodeName(home.path()));
    Settings::UseLabSettingsFileInThisProcess(home.filePath("etc") +
                                              QStringLiteral("/QVA/QVA.conf"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath("config"));
    Spool::UseFolderInThisProcess(home.filePath("spool"));
}

// The spool folder of a test (see useAsHomeWithoutSettings) made as the package makes the
// machine's: setgid and sticky, of the test's user and group.
inline bool makeSpoolFolder(const QString& path) {
    return QDir().mkpath(path) &&
           ::chmod(QFile::encodeName(path).constData(), S_ISGID | S_ISVTX | S_IRWXU) == 0;
}

} // namespace TesterTest
