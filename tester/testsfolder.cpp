/*
 * Tells from canonical paths whether a file lies in a folder.
 */
#include "testsfolder.h"

#include <QDir>
#include <QFileInfo>

namespace Tester {

bool InsideFolder(const QString& path, const QString& folder) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || resolved.isEmpty())
        return false;
    // The added slash keeps /tests2 from passing as inside /tests.
    return resolved == root || resolved.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

} // namespace Tester
