/*
 * Carries out the commands that open, save, copy and print a scene or its picture. The choosing
 * methods ask for a path and hand it to the working ones, where an empty path means the user
 * cancelled. Scene text and links pass through App, pictures through the functions on Surface. App
 * answers with a message that is empty on success, and a fault ends in a warning dialog and, where
 * the method has a result, false.
 */
#include "window/SceneActions.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <optional>
#include <string_view>

#include "app/App.h"
#include "app/Messages.h"
#include "files/SceneFile.h"
#include "window/Picture.h"
#include "window/Translation.h"

namespace {

QStringList sceneFilters() { return {qT("Сцены (*.txt)"), qT("Все файлы (*)")}; }

QString quoted(const QString &path) { return qT("«{1}»", {path}); }

// The file's bytes, no more than a scene can have and one more, so that a
// bigger file is known to be bigger; empty, with the reason, when it cannot
// be read.
std::optional<QByteArray> readAtMost(const QString &path, ReadFault &why)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        why = ReadFault::missing;
        return {};
    }
    if (info.isDir()) {
        why = ReadFault::folder;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = ReadFault::noRights;
        return {};
    }
    // Were the limit 1000, a file of 5000 bytes would give 1001 and one of 1000 just 1000.
    QByteArray bytes = file.read(qint64(sceneMaxBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        why = ReadFault::unreadable;
        return {};
    }
    return bytes;
}

// Why a save did not reach the file.
QString whyNotSaved(const QString &path, QFileDevice::FileError error)
{
    // The path is looked at before the error code, since a folder in the way or a missing one is a
    // plainer reason than the code gives.
    const QFileInfo info(path);
    if (info.isDir())
        return qT("На этом месте папка.");
    if (!info.absoluteDir().exists())
        return qT("Папки {1} нет.", {quoted(info.absolutePath())});
    if (error == QFileDevice::WriteError || error == QFileDevice::ResourceError)
        return qT("Запись прервалась: возможно, диск заполнен.");
    return qT("Нет прав на запись в папку {1} или в этот файл.", {quoted(info.absolutePath())});
}

} // namespace

// app and surface are held by reference and must outlive this object.
SceneActions::SceneActions(QWidget *window, App &app, const Surface &s)
    : dialogs(qtDialogs(window)), app(app), surface(s), folder(QDir::homePath())
{
}

bool SceneActions::open(const QString &path)
{
    const std::string name = path.toStdString();
    ReadFault why = ReadFault::unreadable;
    const std::optional<QByteArray> bytes = readAtMost(path, why);
    if (!bytes) {
        dialogs.warn(QString::fromStdString(cannotOpen(name, why)));
        return false;
    }
    // The view borrows the memory of bytes, which stays alive until this method returns.
    const std::string message =
        app.openScene(name, std::string_view(bytes->constData(), size_t(bytes->size())));
    if (message.empty())
        return true;
    dialogs.warn(QString::fromStdString(message));
    return false;
}

bool SceneActions::save(const QString &path)
{
    const std::string text = app.sceneText();

    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit())
        return true;
    // Read before the writing is cancelled, so that it is the error of the step that failed.
    const QFileDevice::FileError error = file.error();
    file.cancelWriting();
    QString message = qT("Не удалось сохранить сцену в файл {1}.", {quoted(path)}) + '\n' +
                      whyNotSaved(path, error);
    // Only a regular file already at the path gets this line; a new name has nothing to keep.
    if (QFileInfo(path).isFile())
        message += '\n' + qT("Прежний файл остался как был.");
    dialogs.warn(message);
    return false;
}

QString SceneActions::choose(const QString &title, const QStringList &filters, bool save)
{
    const QString path = dialogs.chooseFile({title, filters, folder, save});
    // A cancelled dialog leaves folder alone, so the next one starts where the last choice was
    // made.
    if (!path.isEmpty())
        folder = QFileInfo(path).absolutePath();
    return path;
}

void SceneActions::chooseAndOpen()
{
    const QString path = choose(qT("Открыть сцену"), sceneFilters(), false);
    if (!path.isEmpty())
        open(path);
}

void SceneActions::chooseAndSave()
{
    const QString path = choose(qT("Сохранить сцену"), sceneFilters(), true);
    if (!path.isEmpty())
        save(path);
}

void SceneActions::choosePicture(bool svg)
{
    QStringList filters{qT("Рисунок PNG (*.png)"), qT("Рисунок SVG (*.svg)")};
    // Only the order offered changes; savePicture goes by the extension of the name.
    if (svg)
        filters.swapItemsAt(0, 1);
    const QString path = choose(qT("Сохранить рисунок"), filters, true);
    QString error;
    if (!path.isEmpty() && !savePicture(surface, path, error))
        dialogs.warn(error);
}

// Without the leading :: the name would find this method, which takes no argument, and not
// compile.
void SceneActions::copyPicture() { ::copyPicture(surface); }

void SceneActions::copyLink()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(app.link(ZARION_PAGE_ADDRESS)));
}

bool SceneActions::openLink(const QString &link)
{
    const std::string message = app.startWithLink(link.toStdString());
    if (message.empty())
        return true;
    dialogs.warn(QString::fromStdString(message));
    return false;
}

void SceneActions::printPicture() { dialogs.print(surface); }
