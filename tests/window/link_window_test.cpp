#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <gtest/gtest.h>

#include "Answers.h"
#include "Probe.h"
#include "app/Link.h"
#include "app/Messages.h"
#include "window/Following.h"
#include "window/ScreenFit.h"

// A lesson shared as a link from the window: "Ссылка на сцену" puts it on the
// clipboard, and the link given on the command line or dropped on the window
// opens it as a new lesson, with its options checked in the menu.

namespace {

const Scene lessonScene = [] {
    Scene s;
    s.charges = {{1234.5678901234567, 2000.0000000000002, -7}, {float(3000.3f), 4000.25, 50}};
    s.density = 7;
    return s;
}();

QAction *command(MainWindow &w, const char *text)
{
    QAction *a = w.menu().command(QString::fromUtf8(text));
    EXPECT_TRUE(a) << text;
    return a;
}

// The link of the lesson above with the family of equipotentials, made by
// the window's own command.
QString copiedLink()
{
    Shown s;
    Answers answers(s.w);
    EXPECT_TRUE(open(s.w.form(), s.w, lessonScene));
    command(s.w, "Семейство эквипотенциалей")->trigger();
    QGuiApplication::clipboard()->clear();
    command(s.w, "Ссылка на сцену")->trigger();
    EXPECT_TRUE(answers.warnings.empty());
    return QGuiApplication::clipboard()->text();
}

void expectLesson(Shown &s, const std::string &what)
{
    Scene charges = lessonScene;
    charges.density.reset();
    EXPECT_TRUE(take(s.w.form()) == charges) << what;
    EXPECT_EQ(s.w.findChild<QScrollBar *>("density")->value(), 7) << what;
    EXPECT_TRUE(command(s.w, "Семейство эквипотенциалей")->isChecked()) << what;
    EXPECT_FALSE(command(s.w, "Карта потенциала")->isChecked()) << what;
    EXPECT_TRUE(s.w.pictureOptions().family) << what;
    EXPECT_FALSE(command(s.w, "Отменить")->isEnabled()) << what << ": a new lesson";
}

} // namespace

TEST(SceneLinks, TheCommandCopiesTheLessonAndTheCommandLineOpensIt)
{
    const QString link = copiedLink();
    // No address of the page is configured in this build: the fragment alone.
    ASSERT_TRUE(link.startsWith("#scene=1.")) << link.toStdString();
    const LinkRead read = readLesson(link.toStdString());
    ASSERT_TRUE(read.lesson);
    EXPECT_EQ(read.lesson->scene, lessonScene);

    for (const QString &given : {link, "https://school.example/physics/zarion/" + link}) {
        Shown s;
        Answers answers(s.w);
        s.click("addq"); // a step before the lesson opens
        ASSERT_TRUE(command(s.w, "Отменить")->isEnabled());
        s.w.openArguments({"zarion", given});
        QCoreApplication::processEvents();
        expectLesson(s, given.toStdString());
        EXPECT_TRUE(answers.warnings.empty());
    }
}

TEST(SceneLinks, ALinkDroppedOpensAndABrokenOneChangesNothing)
{
    const QString link = "https://school.example/zarion/" + copiedLink();
    QMimeData address, text, broken;
    address.setUrls({QUrl(link)});
    text.setText("  " + link + "\n");
    broken.setUrls({QUrl("https://school.example/zarion/#scene=1.AAAA")});
    for (QMimeData *m : {&address, &text}) {
        Shown s;
        Answers answers(s.w);
        QDragEnterEvent enter(QPoint(100, 200), Qt::CopyAction, m, Qt::LeftButton, {});
        QApplication::sendEvent(&s.w, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(100, 200), Qt::CopyAction, m, Qt::LeftButton, {});
        QApplication::sendEvent(&s.w, &drop);
        expectLesson(s, m->hasUrls() ? "an address" : "a text");
        EXPECT_TRUE(answers.warnings.empty());
    }

    // Full screen, following and the probe are the window's, not the link's.
    {
        Shown s;
        Answers answers(s.w);
        for (const char *on : {"Во весь экран", "Следить за зарядами", "Зонд"})
            command(s.w, on)->trigger();
        QDragEnterEvent enter(QPoint(100, 200), Qt::CopyAction, &address, Qt::LeftButton, {});
        QApplication::sendEvent(&s.w, &enter);
        QDropEvent drop(QPointF(100, 200), Qt::CopyAction, &address, Qt::LeftButton, {});
        QApplication::sendEvent(&s.w, &drop);
        expectLesson(s, "while following, full screen");
        for (const char *on : {"Во весь экран", "Следить за зарядами", "Зонд"})
            EXPECT_TRUE(command(s.w, on)->isChecked()) << on;
        EXPECT_TRUE(s.w.following().on());
        EXPECT_TRUE(s.w.screenFit().fullScreen());
    }

    Shown s;
    Answers answers(s.w);
    const Scene before = take(s.w.form());
    QDragEnterEvent enter(QPoint(100, 200), Qt::CopyAction, &broken, Qt::LeftButton, {});
    QApplication::sendEvent(&s.w, &enter);
    QDropEvent drop(QPointF(100, 200), Qt::CopyAction, &broken, Qt::LeftButton, {});
    QApplication::sendEvent(&s.w, &drop);
    ASSERT_EQ(answers.warnings.size(), 1u);
    EXPECT_EQ(answers.warnings[0].toStdString(), cannotOpenLink(false));
    EXPECT_TRUE(take(s.w.form()) == before);
}
