#pragma once
// What a file operation of the core reports when it fails: what went wrong, on which
// path, and the system's own reason. The core holds no sentence for the user: each
// program turns a FileError into its own message.

#include <QString>

struct FileError {
    enum class Kind {
        None,            // nothing failed
        NotRegularFile,  // a folder, a FIFO, a device: never read nor replaced
        TooLarge,        // above the size a question file can reasonably have
        Unreadable,      // exists, but could not be opened or read
        WriteFailed,     // could not be written, flushed to disk or put in place
        NewerFormat,     // a question file a newer kit wrote: never read nor replaced
        MisplacedMarker, // a question file whose format marker is not its first section
                         // or comes twice: never read nor replaced
        MarkerQuestion,  // a question whose text is the format marker's name: not written
    };
    Kind kind = Kind::None;
    QString path;
    QString reason; // the system's words (strerror, QFile::errorString); may be empty

    bool failed() const { return kind != Kind::None; }
};
