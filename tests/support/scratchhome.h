#pragma once
// A fresh scratch folder as HOME and TEMP for one test, so that a window under test
// never reads or writes the user's own files.

#include <QTemporaryDir>
#include <memory>

inline std::unique_ptr<QTemporaryDir> ScratchHome() {
    auto dir = std::make_unique<QTemporaryDir>();
    if (dir->isValid()) {
        qputenv("HOME", dir->path().toLocal8Bit());
        qputenv("TEMP", dir->path().toLocal8Bit());
    }
    return dir;
}
