// The window in each language: every text it shows or says from that
// language's catalogue, none wider than its control in the fonts it is drawn
// in, Qt's own texts in the language too, and the choice kept for the next
// start.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include "Answers.h"
#include "Probe.h"
#include "Speaking.h"
#include "app/Controls.h"
#include "build/Build.h"
#include "window/Translation.h"

namespace {

// A text of the window in a language that is not Russian.
bool ofTheLanguage(int language, const QString &text)
{
    return ::ofTheLanguage(languages()[std::size_t(language)].code, text.toStdString());
}

// Every entry of the menu, its submenus' included, but the languages', each
// named in itself.
void menuTexts(QMenu *m, QStringList &out)
{
    for (QAction *a : m->actions()) {
        if (a->isSeparator())
            continue;
        out << a->text();
        if (a->menu() && a->menu()->objectName() != QLatin1String("languages"))
            menuTexts(a->menu(), out);
    }
}

QMenu *languageMenu(MainWindow &w)
{
    for (QAction *a : w.menu().actions()) {
        if (a->menu() && a->menu()->objectName() == QLatin1String("languages"))
            return a->menu();
    }
    return nullptr;
}

// What a control shows, and the width it has for it.
struct Caption {
    QString text;
    int room;
    int width;
};

Caption shownText(QWidget *w)
{
    if (auto *b = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const QRect inside = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        return {b->text(), inside.width(), b->fontMetrics().horizontalAdvance(b->text())};
    }
    if (auto *l = qobject_cast<QLabel *>(w))
        return {l->text(), l->contentsRect().width() - l->indent(),
                l->fontMetrics().horizontalAdvance(l->text())};
    auto *e = qobject_cast<QLineEdit *>(w);
    return {e->text(), e->contentsRect().width(), e->fontMetrics().horizontalAdvance(e->text())};
}

const char *const captioned[] = {"addq", "addqm",  "delq",  "go",
                                 "qtxt", "densit", "clear", "zorvint"};

} // namespace

TEST(WindowLanguages, EveryTextShownOrSaidComesFromTheLanguagesCatalogue)
{
    for (int language = 1; language < int(languages().size()); language++) {
        const Speaking speaking(language);
        const char *code = languages()[std::size_t(language)].code;
        Shown s;
        Answers answers(s.w);
        QStringList texts{s.w.windowTitle(), s.w.accessibleDescription()};
        for (const char *name : captioned) {
            auto *c = s.w.findChild<QWidget *>(name);
            texts << shownText(c).text << c->accessibleName() << c->accessibleDescription()
                  << c->toolTip();
        }
        for (const char *name : {"VQ", "density"}) {
            auto *c = s.w.findChild<QWidget *>(name);
            texts << c->accessibleName() << c->accessibleDescription();
        }
        menuTexts(&s.w.menu(), texts);
        // A warning, and a file dialog's title and filters.
        s.w.scenes().open(QStringLiteral("/no/such/scene.txt"));
        s.w.scenes().chooseAndSavePicture();
        ASSERT_EQ(answers.warnings.size(), 1u) << code;
        ASSERT_EQ(answers.asked.size(), 1u) << code;
        texts << answers.warnings[0] << answers.asked[0].title << answers.asked[0].filters;
        s.click("go");
        texts << shownText(s.w.findChild<QWidget *>("go")).text;
        for (const QString &t : texts)
            EXPECT_TRUE(ofTheLanguage(language, t)) << code << ": " << t.toStdString();
        // Each caption is the table's in that language.
        for (const char *name : captioned)
            EXPECT_EQ(shownText(s.w.findChild<QWidget *>(name)).text.toStdString(),
                      std::string(control(name).text) + (name == std::string("qtxt") ? " 12" : ""))
                << code << " " << name;
    }
}

TEST(WindowLanguages, NoTextIsWiderThanItsControlInAnyLanguage)
{
    for (int language = 0; language < int(languages().size()); language++) {
        const Speaking speaking(language);
        Shown s;
        s.click("go"); // "стоп" shows while the build runs; the build shows it at rest again
        for (const char *name : captioned) {
            const Caption c = shownText(s.w.findChild<QWidget *>(name));
            EXPECT_LE(c.width, c.room) << languages()[std::size_t(language)].code << " " << name
                                       << ": " << c.text.toStdString();
        }
        // A caption shortened only where the whole has no room, which its
        // tooltip shows; a screen reader says it whole.
        for (const char *name : captioned) {
            auto *c = s.w.findChild<QWidget *>(name);
            if (c->toolTip().isEmpty())
                continue;
            EXPECT_GT(c->fontMetrics().horizontalAdvance(c->toolTip()), shownText(c).room) << name;
            EXPECT_TRUE(c->accessibleName().startsWith(c->toolTip())) << name;
        }
        // The build's running caption on the same button.
        auto *go = s.w.findChild<QPushButton *>("go");
        const Caption atRest = shownText(go);
        EXPECT_LE(go->fontMetrics().horizontalAdvance(QString::fromUtf8(goBuilding())), atRest.room)
            << languages()[std::size_t(language)].code << ": " << goBuilding();
    }
}

TEST(WindowLanguages, QtsOwnTextsSpeakTheChosenLanguage)
{
    const struct {
        const char *code;
        const char *cancel;
    } cases[] = {{"de", "Abbrechen"}, {"uk", "Скасувати"}, {"es", "Cancelar"}};
    for (const auto &c : cases) {
        const Speaking speaking(languageIndex(c.code));
        QTranslator *qt = installQtTranslation(*QCoreApplication::instance());
        ASSERT_NE(qt, nullptr) << c.code;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), c.cancel);
        QCoreApplication::removeTranslator(qt);
        delete qt;
    }
}

TEST(WindowLanguages, TheLanguageComesFromTheCommandLineOrTheLastChoice)
{
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    const Speaking speaking(0);
    const int en = languageIndex("en"), de = languageIndex("de"), uk = languageIndex("uk");

    // Nothing chosen yet: Russian, the arguments as they were.
    EXPECT_EQ(chooseLanguage({"zarion", "scene.txt"}), QStringList({"zarion", "scene.txt"}));
    EXPECT_EQ(languageNow(), 0);

    // Chosen in the menu: a notice in the language chosen, and the choice
    // holds at the next start.
    {
        Shown s;
        Answers answers(s.w);
        QMenu *menu = languageMenu(s.w);
        ASSERT_NE(menu, nullptr);
        QStringList names;
        for (QAction *a : menu->actions())
            names << a->text();
        EXPECT_EQ(names, QStringList({"Русский", "English", "Українська", "Deutsch", "Español"}));
        EXPECT_TRUE(menu->actions()[0]->isChecked()) << "the language spoken now";
        menu->actions()[de]->trigger();
        ASSERT_EQ(answers.notices.size(), 1u);
        EXPECT_EQ(answers.notices[0].toStdString(),
                  "Die Sprache wechselt beim nächsten Start des Programms.");
        EXPECT_EQ(languageNow(), 0) << "the window keeps its language until it starts again";
    }
    EXPECT_EQ(chooseLanguage({"zarion"}), QStringList({"zarion"}));
    EXPECT_EQ(languageNow(), de);

    // --lang wins over the choice, in either form, and is no file to open.
    EXPECT_EQ(chooseLanguage({"zarion", "--lang", "en", "scene.txt"}),
              QStringList({"zarion", "scene.txt"}));
    EXPECT_EQ(languageNow(), en);
    EXPECT_EQ(chooseLanguage({"zarion", "--lang=uk_UA.UTF-8"}), QStringList({"zarion"}));
    EXPECT_EQ(languageNow(), uk);
    // One the program does not speak is Russian; --lang with nothing after
    // it is no file either.
    chooseLanguage({"zarion", "--lang", "fr"});
    EXPECT_EQ(languageNow(), 0);
    EXPECT_EQ(chooseLanguage({"zarion", "--lang"}), QStringList({"zarion"}));
}
