#pragma once

#include <QAbstractButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "Seen.h"
#include "Watched.h"
#include "files/SceneFile.h"
#include "window/Following.h"
#include "window/MainWindow.h"

using Events = std::deque<std::function<void()>>;

// The charges of a set as the table holds them, without a density.
inline Scene table(Scene s)
{
    s.density.reset();
    return s;
}

// The scenes a run opens: the shipped examples and what the run saved, which
// open, and files that are refused.
struct Files {
    QTemporaryDir dir;
    std::vector<QString> good, bad;
    int saved = 0;

    Files()
    {
        for (const Example &e : examplesIn(examplesFolder()))
            good.push_back(e.path);
        const std::pair<const char *, QByteArray> refused[] = {
            {"word.txt", "1000 1000 3\n1000 x 3\n"},
            {"density.txt", "density 999\n1000 1000 1\n"},
            {"strip.txt", "1000 1000 3\n1000 20 3\n"},
            {"binary.txt", QByteArray("\x7f"
                                      "ELF\0\x02\x01",
                                      7)},
            {"empty.txt", "# nothing\n"},
        };
        for (const auto &[name, text] : refused) {
            bad.push_back(dir.filePath(name));
            writeFile(bad.back(), text);
        }
        bad.push_back(dir.filePath("missing.txt"));
        bad.push_back(dir.path());
    }
    QString next() { return dir.filePath(QStringLiteral("saved-%1.txt").arg(++saved)); }
};

inline std::string at(const QPoint &p)
{
    return std::to_string(p.x()) + "," + std::to_string(p.y());
}

// Makes up the user's next gesture as the window system would deliver it: a
// button clicked, a scroll bar's arrow or track clicked or its thumb let go
// anywhere, a click, a drag with any button, a double-click, the pointer
// passing over. The table grows and shrinks in turns, to a full table and back.
class User {
public:
    User(uint32_t seed, Watched &w, Files &files)
        : gen(seed), w(w), win(w.windowHandle()), f(w.form()), files(files)
    {
    }

    // Whether the press just made should have opened the context menu: a
    // right press reaching the window's background away from every charge.
    bool menuDue = false;

    // Queues the events of the next gesture; says what it is.
    std::string gesture(int step, Events &events)
    {
        const bool growing = (step / 250) % 2 == 0;
        const double add = growing ? 8 : 2, del = growing ? 2 : 10, dbl = growing ? 6 : 14;
        const double weights[] = {add, add, del, 0.5, 1,   6,   3,   8, 14,
                                  dbl, 2,   4,   2,   0.7, 0.7, 0.5, 1, 0.5};
        std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
        const int k = pick(gen);
        if (k == 16)
            return option(events);
        if (k == 17) {
            const QPoint p = pressPoint();
            events.push_back(
                [=, this] { QTest::mouseClick(win, Qt::LeftButton, Qt::ControlModifier, p); });
            return "Ctrl+click at " + at(p);
        }
        if (k >= 11)
            return command(k, events);
        if (k <= 4) {
            const char *names[] = {"addq", "addqm", "delq", "go", "clear"};
            click(events, w.findChild<QWidget *>(names[k])->geometry().center());
            return std::string("click ") + names[k];
        }
        if (k <= 6)
            return bar(events, k == 5);
        if (k == 7) {
            const QPoint p = pressPoint();
            click(events, p);
            return "click at " + at(p);
        }
        if (k == 8)
            return drag(events);
        if (k == 9) {
            const QPoint p = pressPoint();
            events.push_back([=, this] { QTest::mouseDClick(win, Qt::LeftButton, {}, p); });
            return "double-click at " + at(p);
        }
        const QPoint p = inside();
        events.push_back([=, this] { QTest::mouseMove(win, p); });
        return "move to " + at(p);
    }

private:
    std::mt19937 gen;
    Watched &w;
    QWindow *win;
    const Form1 &f;
    Files &files;

    void key(Qt::Key k, Qt::KeyboardModifiers m) { QTest::keyClick(win, k, m); }

    // An option of the menu switched by its key: what the build draws, the
    // probe, the picture that follows, full screen and zoom.
    std::string option(Events &events)
    {
        static const std::pair<Qt::Key, const char *> keys[] = {
            {Qt::Key_L, "Ctrl+L"}, {Qt::Key_F, "Ctrl+F"},     {Qt::Key_M, "Ctrl+M"},
            {Qt::Key_D, "Ctrl+D"}, {Qt::Key_G, "Ctrl+G"},     {Qt::Key_I, "Ctrl+I"},
            {Qt::Key_R, "Ctrl+R"}, {Qt::Key_Equal, "Ctrl+="}, {Qt::Key_Minus, "Ctrl+-"},
            {Qt::Key_0, "Ctrl+0"}, {Qt::Key_F11, "F11"},
        };
        const auto &[k, name] = keys[between(0, int(std::size(keys)) - 1)];
        const Qt::KeyboardModifiers m = k == Qt::Key_F11 ? Qt::NoModifier : Qt::ControlModifier;
        events.push_back([this, k = k, m] { key(k, m); });
        return name;
    }

    // The shortcuts: undo, redo, and opening and saving scenes through the
    // file dialog's answer, each checked as it ends.
    std::string command(int k, Events &events)
    {
        if (k == 11) {
            events.push_back([this] { key(Qt::Key_Z, Qt::ControlModifier); });
            return "Ctrl+Z";
        }
        if (k == 12) {
            const bool y = between(0, 1);
            events.push_back([this, y] {
                key(y ? Qt::Key_Y : Qt::Key_Z,
                    y ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            });
            return y ? "Ctrl+Y" : "Ctrl+Shift+Z";
        }
        if (k == 15) {
            const QString path = files.next();
            events.push_back([this, path] { save(path); });
            return "save " + path.toStdString();
        }
        const std::vector<QString> &from = k == 13 ? files.good : files.bad;
        const QString path = from[size_t(between(0, int(from.size()) - 1))];
        events.push_back([this, path, k] { k == 13 ? openGood(path) : openBad(path); });
        return (k == 13 ? "open " : "open refused ") + path.toStdString();
    }

    void openGood(const QString &path)
    {
        w.answers.files = {path};
        key(Qt::Key_O, Qt::ControlModifier);
        if (!w.answers.files.empty() || !w.answers.warnings.empty())
            w.watch.note("the scene was not opened");
        else if (!(take(f) == table(chargesIn(path))))
            w.watch.note("the opened scene differs from its file");
    }

    void openBad(const QString &path)
    {
        // A picture that follows the charges may still be coming in: it is
        // let finish, so that what the refusal changes is seen alone.
        if (!QTest::qWaitFor([this] { return !w.following().on() || w.following().idle(); }, 10000))
            w.watch.note("the picture that follows the charges never came whole");
        const Seen before(w);
        w.answers.warnings.clear();
        w.answers.files = {path};
        key(Qt::Key_O, Qt::ControlModifier);
        const std::string changed = Seen(w).changedFrom(before);
        if (w.answers.warnings.size() != 1 || !w.answers.warnings[0].contains(path))
            w.watch.note("no warning naming the refused file");
        else if (!changed.empty())
            w.watch.note("a refused file changed " + changed);
        w.answers.warnings.clear();
    }

    void save(const QString &path)
    {
        w.answers.files = {path};
        key(Qt::Key_S, Qt::ControlModifier);
        const SceneRead read = readScene(readFile(path).toStdString(), windowSceneRules);
        if (read.error || !(table(chargesIn(path)) == take(f)) ||
            read.scene.density != w.barValue(Window::Bar::density)) {
            w.watch.note("the saved file does not read back as the scene");
            return;
        }
        files.good.push_back(path);
    }

    // Where a press lands on the window's background: no control under it,
    // or one that is disabled and lets the pointer through.
    bool onBackground(QPoint p) const
    {
        if (!w.rect().contains(p))
            return false;
        const QWidget *c = w.childAt(p);
        return !c || (!c->isEnabled() && !c->testAttribute(Qt::WA_NoMousePropagation));
    }
    bool onCharge(QPoint p) const
    {
        const float x = w.twipsX(p.x()), y = w.twipsY(p.y());
        for (int i = 1; i <= f.nq; i++)
            if ((f.xq[i] - x) * (f.xq[i] - x) + (f.yq[i] - y) * (f.yq[i] - y) <= f.R * f.R)
                return true;
        return false;
    }

    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
    QPoint inside() { return QPoint(between(0, w.width() - 1), between(0, w.height() - 1)); }
    // A point on a circle, or anywhere in the window (the strip's controls
    // then take the press themselves).
    QPoint pressPoint()
    {
        if (between(0, 9) >= 6)
            return inside();
        const int i = between(1, f.nq);
        const Placement &at = w.placement();
        return QPoint(int(at.x + f.xq[i] / 15 * at.zoom) + between(-6, 6),
                      int(at.y + f.yq[i] / 15 * at.zoom) + between(-4, 4));
    }
    // While a button is held the pointer may leave the window.
    QPoint movePoint()
    {
        return between(0, 4)
                   ? inside()
                   : QPoint(between(-300, w.width() + 300), between(-300, w.height() + 300));
    }
    void click(Events &events, QPoint p)
    {
        events.push_back([=, this] { QTest::mouseClick(win, Qt::LeftButton, {}, p); });
    }

    std::string bar(Events &events, bool vq)
    {
        QScrollBar *b = w.findChild<QScrollBar *>(vq ? "VQ" : "density");
        const QRect r = b->geometry();
        const int how = between(0, 3);
        // Long lines are rare, so the builds stay quick.
        const int v = vq ? between(-50, 50) : between(1, between(0, 30) ? 3 : 256);
        const std::string name = vq ? "VQ " : "density ";
        if (how <= 1) {
            click(events, QPoint(how == 0 ? r.left() + 3 : r.right() - 3, r.center().y()));
            return name + "arrow";
        }
        if (how == 2 && vq) {
            click(events,
                  QPoint(r.left() + r.width() / 4 + between(0, 1) * r.width() / 2, r.center().y()));
            return name + "track";
        }
        events.push_back([=] { b->setValue(v); }); // a thumb let go there
        return name + "set " + std::to_string(v);
    }

    std::string drag(Events &events)
    {
        const Qt::MouseButton b =
            std::array{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}[between(0, 2)];
        QPoint p = pressPoint();
        std::string text = "drag from " + at(p);
        events.push_back([=, this] {
            menuDue = b == Qt::RightButton && onBackground(p) && !onCharge(p);
            QTest::mousePress(win, b, {}, p);
        });
        for (int m = between(1, 5); m > 0; m--) {
            p = movePoint();
            text += " to " + at(p);
            events.push_back([=, this] { QTest::mouseMove(win, p); });
            // Undo with the button held ends the drag.
            if (between(0, 11) == 0) {
                text += " Ctrl+Z";
                events.push_back([this] { key(Qt::Key_Z, Qt::ControlModifier); });
            }
        }
        events.push_back([=, this] { QTest::mouseRelease(win, b, {}, p); });
        return text;
    }
};
