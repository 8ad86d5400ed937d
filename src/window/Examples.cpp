#include "window/Examples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// The first line that starts with "#", without the mark: the example's name.
QString titleOf(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A title stands at the top; a file that is not a scene is not read
        // to its end for one.
        for (int n = 0; n < 20 && !file.atEnd(); n++) {
            const QString line = QString::fromUtf8(file.readLine(1024)).trimmed();
            if (line.startsWith(u'#') && line.size() > 1)
                return line.mid(1).trimmed();
        }
    }
    return QFileInfo(path).completeBaseName();
}

} // namespace

QString examplesFolder()
{
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/zarion/examples"));
    if (QFileInfo(installed).isDir())
        return installed;
#ifdef ZARION_SOURCE_EXAMPLES
    return QStringLiteral(ZARION_SOURCE_EXAMPLES);
#else
    return installed;
#endif
}

std::vector<Example> examplesIn(const QString &folder)
{
    std::vector<Example> out;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : names)
        out.push_back({titleOf(dir.filePath(name)), dir.filePath(name)});
    return out;
}
