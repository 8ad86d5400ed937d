#include "window/SceneActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <string_view>

#include "Form1.h"
#include "files/SceneFile.h"
#include "history/History.h"
#include "window/Picture.h"

namespace {

const QStringList sceneFilters{QStringLiteral("Сцены (*.txt)"), QStringLiteral("Все файлы (*)")};

QString quoted(const QString &path) { return QStringLiteral("«%1»").arg(path); }

// The file's bytes, no more than a scene can have and one more, so that a
// bigger file is known to be bigger; empty, with the reason, when it cannot
// be read.
std::optional<QByteArray> readAtMost(const QString &path, QString &why)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        why = QStringLiteral("Такого файла нет.");
        return {};
    }
    if (info.isDir()) {
        why = QStringLiteral("Это папка, а не файл.");
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("Файл не удалось открыть для чтения: нет прав на чтение.");
        return {};
    }
    QByteArray bytes = file.read(qint64(sceneMaxBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        why = QStringLiteral("Файл не удалось прочитать.");
        return {};
    }
    return bytes;
}

// Why a save did not reach the file.
QString whyNotSaved(const QString &path, QFileDevice::FileError error)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("На этом месте папка.");
    if (!info.absoluteDir().exists())
        return QStringLiteral("Папки %1 нет.").arg(quoted(info.absolutePath()));
    if (error == QFileDevice::WriteError || error == QFileDevice::ResourceError)
        return QStringLiteral("Запись прервалась: возможно, диск заполнен.");
    return QStringLiteral("Нет прав на запись в папку %1 или в этот файл.")
        .arg(quoted(info.absolutePath()));
}

} // namespace

SceneActions::SceneActions(QWidget *window, Form1 &f, Window &w, History &h, const Surface &s)
    : dialogs(qtDialogs(window)), f(f), w(w), h(h), surface(s), folder(QDir::homePath())
{
}

bool SceneActions::open(const QString &path)
{
    const QString failed =
        QStringLiteral("Не удалось открыть сцену из файла %1.\n").arg(quoted(path));
    QString why;
    const std::optional<QByteArray> bytes = readAtMost(path, why);
    if (!bytes) {
        dialogs.warn(failed + why);
        return false;
    }
    const SceneRead read =
        readScene(std::string_view(bytes->constData(), size_t(bytes->size())), windowSceneRules);
    if (read.error) {
        QString what = QString::fromStdString(sceneErrorMessage(*read.error));
        what[0] = what[0].toUpper();
        dialogs.warn(failed + what + u'.');
        return false;
    }
    bool opened = false;
    h.change([&] { opened = ::open(f, w, read.scene); });
    return opened;
}

bool SceneActions::save(const QString &path)
{
    Scene scene = take(f);
    scene.density = w.barValue(Window::Bar::density);
    const std::string text = sceneText(scene);

    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit())
        return true;
    const QFileDevice::FileError error = file.error();
    file.cancelWriting();
    QString message = QStringLiteral("Не удалось сохранить сцену в файл %1.\n").arg(quoted(path)) +
                      whyNotSaved(path, error);
    if (QFileInfo(path).isFile())
        message += QStringLiteral("\nПрежний файл остался как был.");
    dialogs.warn(message);
    return false;
}

QString SceneActions::choose(const char *title, const QStringList &filters, bool save)
{
    const QString path = dialogs.chooseFile({QString::fromUtf8(title), filters, folder, save});
    if (!path.isEmpty())
        folder = QFileInfo(path).absolutePath();
    return path;
}

void SceneActions::chooseAndOpen()
{
    const QString path = choose("Открыть сцену", sceneFilters, false);
    if (!path.isEmpty())
        open(path);
}

void SceneActions::chooseAndSave()
{
    const QString path = choose("Сохранить сцену", sceneFilters, true);
    if (!path.isEmpty())
        save(path);
}

void SceneActions::chooseAndSavePicture()
{
    const QString path = choose(
        "Сохранить рисунок",
        {QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral("Рисунок SVG (*.svg)")}, true);
    QString error;
    if (!path.isEmpty() && !savePicture(surface, path, error))
        dialogs.warn(error);
}

void SceneActions::copyPicture() { ::copyPicture(surface); }

void SceneActions::printPicture() { dialogs.print(surface); }
