/*
 * Reads a question set key by key, first refusing a path that exists but is not a regular file.
 */
#include "questionfile.h"

#include "questionfilebykeys.h"

#include <QFileInfo>

QuestionFileRead ReadQuestionFile(const QString& path) {
    QuestionFileRead read;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        read.error = {FileError::Kind::NotRegularFile, path, {}};
        return read;
    }
    read.set = QuestionFileByKeys::read(path);
    return read;
}
