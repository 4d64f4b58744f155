#include "exportaccess.h"

#include <QFile>
#include <sys/stat.h>

namespace Interchange {

ExportAccess ExportAccessOf(const QString& questionFile) {
    // The umask can only be read by setting it: put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ExportAccess access;
    access.mode = 0666 & ~mask;
    struct stat info {};
    if (questionFile.isEmpty())
        return access;
    if (::stat(QFile::encodeName(questionFile).constData(), &info) != 0) {
        access.mode = 0600; // a file that cannot be looked at: the narrowest
        return access;
    }
    access.mode &= info.st_mode;
    access.group = info.st_gid;
    return access;
}

} // namespace Interchange
