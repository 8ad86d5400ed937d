#include "window/Examples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/App.h"

namespace {

// The example's name as every front end reads it from the file's top.
QString titleOf(const QString &path)
{
    QFile file(path);
    // Twenty lines of a kilobyte at most: a file that is not a scene is not
    // read to its end for a title.
    const QByteArray top = file.open(QIODevice::ReadOnly) ? file.read(20 * 1024) : QByteArray();
    const std::string name = QFileInfo(path).fileName().toStdString();
    return QString::fromStdString(
        exampleTitle(std::string_view(top.constData(), size_t(top.size())), name));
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
