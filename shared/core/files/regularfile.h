#pragma once
// Reading a whole file that must be a regular file of bounded size: a folder, a FIFO
// or a device is never opened, and a file above the bound is never read whole.

#include "fileerror.h"

#include <QByteArray>
#include <QString>

struct RegularFile {
    QByteArray bytes;
    FileError error;      // NotRegularFile, TooLarge or Unreadable when not read
    bool missing = false; // no such file (the bytes are then empty and error is None)
};

RegularFile ReadRegularFile(const QString& path, qint64 largest);
