#pragma once

#include <QFile>
#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "files/SceneFile.h"
#include "history/Restore.h"
#include "window/MainWindow.h"

// The window's dialogs answered by the test: the files to choose, in turn
// (none left: the user cancels), and every warning, notice and print noted instead
// of shown.
struct Answers {
    std::deque<QString> files;
    std::vector<FileQuestion> asked;
    std::vector<QString> warnings, notices;
    std::vector<const Surface *> printed;

    explicit Answers(MainWindow &w)
    {
        w.scenes().dialogs = {
            .chooseFile =
                [this](const FileQuestion &q) {
                    asked.push_back(q);
                    if (files.empty())
                        return QString();
                    const QString f = files.front();
                    files.pop_front();
                    return f;
                },
            .warn = [this](const QString &text) { warnings.push_back(text); },
            .inform = [this](const QString &text) { notices.push_back(text); },
            .print = [this](const Surface &s) { printed.push_back(&s); },
        };
    }
};

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The charges of a scene file as the window opens them, density included;
// none when it is refused.
inline Scene chargesIn(const QString &path)
{
    const SceneRead read = readScene(readFile(path).toStdString(), windowSceneRules);
    Scene s;
    for (const Charge &c : read.scene.charges) {
        s.charges.push_back({c.x, c.y, c.q});
    }
    s.density = read.scene.density;
    return s;
}
