#pragma once
// Tells when the open question file may have changed on disk: the file itself is
// watched, and its folder too, since a save that renames a new file over it (as every
// careful writer does, this Editor included) replaces the watched inode. Bursts of
// events come out as one changed() once they are over; whether the content really
// changed is the document's check (DiskVersion).

#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

namespace Editor {

class FileWatch : public QObject {
    Q_OBJECT

public:
    explicit FileWatch(QObject* parent = nullptr);

    // "" watches nothing.
    void watch(const QString& path);

signals:
    void changed();

private:
    void noticed();
    void rewatchFile();

    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_settle = nullptr;
    QString m_path;
};

} // namespace Editor
