// The core in each language: every text of the app layer and of the scene
// reader from that language's catalogue, numbers and units as the language
// writes them, and the scene file the same in all of them.

#include <gtest/gtest.h>

#include <string>

#include "AppRig.h"
#include "Speaking.h"
#include "app/Commands.h"
#include "app/Controls.h"
#include "app/Messages.h"
#include "files/SceneFile.h"
#include "lang/Catalogues.h"
#include "measure/ValueText.h"

namespace {

// Every text of the app layer a front end shows or has said, and the scene
// reader's words about files at fault.
std::vector<std::string> coreTexts()
{
    // The list keeps one order and one length in every language, since the test below pairs the
    // texts of two languages by their index.
    std::vector<std::string> t;
    for (const CommandEntry &c : commandTable())
        t.push_back(c.text);
    // Each control gives four texts, empty ones included (addq has no tip in Russian), so that no
    // entry shifts the ones after it.
    for (const ControlEntry &c : controlTable())
        t.insert(t.end(), {c.text, c.tip, c.said, c.description});
    // The names passed in are plain ASCII, so any Cyrillic letter found in a result comes from the
    // text around them. Functions with a flag are called with both values, as each value has a
    // text of its own.
    t.insert(t.end(), {windowCaption(), programName(), okText(), areaName(), areaDescription(),
                       chargeLabelName("q(1)= 12"), sceneDownloadName(), pictureDownloadName(false),
                       pictureDownloadName(true), cannotOpen("a.txt"), cannotOpenLink(true),
                       cannotOpenLink(false), cannotCopy(), copyLinkByHand()});
    for (ReadFault f :
         {ReadFault::missing, ReadFault::folder, ReadFault::noRights, ReadFault::unreadable})
        t.push_back(cannotOpen("a.txt", f));
    using namespace std::string_literals;
    // Each scene is at fault in a different way, so that each brings out an error message. The s
    // suffix matters for "1 2 \0\n": as a plain C string it would end at the zero byte, while a
    // std::string keeps its full length.
    for (const std::string &scene :
         {""s, "1 2\n"s, "x 2 3\n"s, "inf 2 3\n"s, "100 500 99\n"s, "99999 500 1\n"s, "density\n"s,
          "density 0\n"s, "density 2\ndensity 2\n"s, "grid 1\n"s, "tape 1 2 3\n"s,
          "tape 0 0 0 0\n"s, "1 2 \0\n"s, "\xFF\n"s}) {
        // The view is made from the std::string and takes its size, so an embedded zero byte
        // reaches the reader.
        const SceneRead r = readScene(std::string_view(scene), windowSceneRules);
        EXPECT_TRUE(r.error) << scene;
        // EXPECT_TRUE lets the run go on, and an ASSERT cannot be used in a function that returns
        // a value, so the error is looked into only if there is one. A scene accepted by mistake
        // leaves the list one text short.
        if (r.error)
            t.push_back(cannotOpen("a.txt", sceneErrorMessage(*r.error)));
    }
    t.push_back(voltText(-1234.5) + fieldStrengthText(2e6) + lengthText(4.234));
    return t;
}

} // namespace

// Gathers the same texts in Russian and in each other language, then asks two things of each pair:
// that the text belongs to the language, and that it is not the Russian one left untranslated.
TEST(Languages, EveryCoreTextComesFromTheLanguagesCatalogue)
{
    // Gathered before any Speaking is made, so in the default language, index 0; the loop
    // therefore starts at 1.
    const std::vector<std::string> russian = coreTexts();
    for (int language = 1; language < int(languages().size()); language++) {
        // Has to live until the texts are gathered. It ends with each turn of the loop, and the
        // next test expects to find language 0 in force.
        const Speaking speaking(language);
        const std::string code = languages()[std::size_t(language)].code;
        const std::vector<std::string> texts = coreTexts();
        // Must stop the test on a mismatch, because the loop indexes both lists with the same k.
        ASSERT_EQ(texts.size(), russian.size());
        for (std::size_t k = 0; k < texts.size(); k++) {
            EXPECT_TRUE(ofTheLanguage(code, texts[k])) << code << ": " << texts[k];
            // Ukrainian writes some words as Russian does: Зонд, Рулетка, см.
            const bool cyrillic = russian[k].find_first_of("\xD0\xD1") != std::string::npos;
            // The two bytes looked for begin the UTF-8 form of U+0400 to U+047F, which holds the
            // Russian alphabet. A Russian text with neither of them, such as an empty tip, has
            // nothing to translate and may be the same in both lists.
            if (code != "uk" && cyrillic) {
                EXPECT_NE(texts[k], russian[k]) << code;
            }
        }
    }
}

TEST(Languages, RussianIsTheTextAsWrittenAndTheDefault)
{
    // Holds only if no earlier test has left another language chosen.
    EXPECT_EQ(languageNow(), 0);
    EXPECT_EQ(std::string(language().code), "ru");
    EXPECT_EQ(control("addq").said, "доб(+q): добавить положительный заряд");
    EXPECT_EQ(control("addq").tip, "");
    EXPECT_EQ(commandEntry(Command::language).text, std::string("Язык"));
    EXPECT_EQ(cannotOpenLink(false),
              "Не удалось открыть сцену из ссылки.\nСсылка повреждена или обрезана.");
    // A choice out of the table is Russian.
    setLanguage(99);
    // The index is 0 and not the 99 asked for, so looking up the current language stays within the
    // table; the tests that follow also start from 0.
    EXPECT_EQ(languageNow(), 0);
}

TEST(Languages, ACodeNamesItsLanguageAsUsersAndSystemsWriteIt)
{
    // The territory, encoding and modifier after the language are passed over: "uk_UA@euro" gives
    // uk. In a list the first language the table has is taken, so "fr:es:de" gives es. A longer
    // word that merely begins like a code, "english", gives none.
    const struct {
        const char *code;
        const char *language; // nullptr: none
    } cases[] = {
        {"ru", "ru"},         {"en", "en"},       {"en_US.UTF-8", "en"}, {"de-AT", "de"},
        {"uk_UA@euro", "uk"}, {"fr:es:de", "es"}, {"pt_BR", nullptr},    {"C", nullptr},
        {"C.UTF-8", nullptr}, {"", nullptr},      {"english", nullptr},
    };
    for (const auto &c : cases) {
        const int i = languageIndex(c.code);
        // Where a language is expected, an answer of -1 is compared as an empty string and fails
        // the check, instead of being cast to a huge index into the table.
        if (!c.language)
            EXPECT_EQ(i, -1) << c.code;
        else
            EXPECT_EQ(i >= 0 ? languages()[std::size_t(i)].code : "", std::string(c.language))
                << c.code;
    }
}

TEST(Languages, ValuesAreWrittenAsTheLanguageWritesThem)
{
    // Three significant digits are kept and the unit follows the size: -12345 V becomes −12,3 кВ,
    // and 0.01234 V stays in volts as 0,0123. The zero of 1,20 is written out. The minus is the
    // sign U+2212, not a hyphen, and of these languages only English has a decimal point.
    const struct {
        const char *code;
        std::string length, volts, field, tiny;
    } cases[] = {
        {"ru", "4,23 см", "−12,3 кВ", "1,20 МВ/м", "0,0123 В"},
        {"en", "4.23 cm", "−12.3 kV", "1.20 MV/m", "0.0123 V"},
        {"uk", "4,23 см", "−12,3 кВ", "1,20 МВ/м", "0,0123 В"},
        {"de", "4,23 cm", "−12,3 kV", "1,20 MV/m", "0,0123 V"},
        {"es", "4,23 cm", "−12,3 kV", "1,20 MV/m", "0,0123 V"},
    };
    for (const auto &c : cases) {
        const Speaking speaking(c.code);
        EXPECT_EQ(lengthText(4.234), c.length) << c.code;
        EXPECT_EQ(voltText(-12345), c.volts) << c.code;
        EXPECT_EQ(fieldStrengthText(1.2e6), c.field) << c.code;
        EXPECT_EQ(voltText(0.01234), c.tiny) << c.code;
    }
}

TEST(Languages, TheSceneFileIsTheSameInEveryLanguage)
{
    Scene s;
    // Positions with a fraction put a decimal sign into the file, which is where a language could
    // otherwise show through.
    s.charges = {{3327.5, 2782.5, 12}, {4127.25, 2782.5, -12}};
    s.density = 3;
    s.grid = true;
    s.tape = Tape{1000.5, 2000, 3000, 4000.75};
    // Written in Russian, whose displayed values have a decimal comma; every language, Russian
    // included, must then give this same text.
    const std::string written = sceneText(s);
    for (const Language &l : languages()) {
        const Speaking speaking(l.code);
        EXPECT_EQ(sceneText(s), written) << l.code;
        const SceneRead read = readScene(std::string_view(written), windowSceneRules);
        // Stops here on a failure, since the next check takes the second charge.
        ASSERT_FALSE(read.error) << l.code;
        // Exact comparison is right: 4127.25 is a whole number of quarters, which a double holds
        // without rounding.
        EXPECT_EQ(read.scene.charges[1].x, 4127.25) << l.code;
        // A decimal comma is no number in a scene file, whatever the language.
        EXPECT_TRUE(readScene(std::string_view("3327,5 2782 12\n"), windowSceneRules).error)
            << l.code;
    }
}

TEST(Languages, AnExamplesTitleIsTranslatedAndAnUnknownOneKept)
{
    const Speaking speaking("de");
    // The title is the text after "# " on the first line, and that text is what is looked up in
    // the catalogue.
    EXPECT_EQ(exampleTitle("# Диполь\n3327.5 2782.5 12\n", "1-dipole.txt"), "Dipol");
    // A title the catalogue lacks comes back as the lesson's author wrote it, and not as the
    // file's name.
    EXPECT_EQ(exampleTitle("# Мой урок\n3327.5 2782.5 12\n", "mine.txt"), "Мой урок");
}

TEST(Languages, ACatalogueIsReadAsGettextWritesIt)
{
    // The entries cover strings continued over several lines, escaped quotes and backslashes, CRLF
    // line ends, entries with no blank line between them, and a last line with no line end.
    const Catalogue c = readCatalogue("# a comment\n"
                                      "msgid \"\"\n"
                                      "msgstr \"\"\n"
                                      "\"Language: en\\n\"\n"
                                      "\n"
                                      "#: a place\n"
                                      "msgid \"строка\"\n"
                                      "msgstr \"line\"\n"
                                      "\n"
                                      "msgid \"\"\n"
                                      "\"первая\\n\"\n"
                                      "\"вторая «\\\"\\\\»\"\n"
                                      "msgstr \"\"\n"
                                      "\"first\\n\"\n"
                                      "\"second «\\\"\\\\»\"\r\n"
                                      "\r\n"
                                      "#, fuzzy\n"
                                      "msgid \"неточно\"\n"
                                      "msgstr \"roughly\"\n"
                                      "\n"
                                      "msgid \"пусто\"\n"
                                      "msgstr \"\"\n"
                                      "\n"
                                      "msgid \"{1} заряд\"\n"
                                      "msgid_plural \"{1} зарядов\"\n"
                                      "msgstr[0] \"{1} charge\"\n"
                                      "\"s\"\n"
                                      "msgstr[1] \"{1} charges\"\n"
                                      "\n"
                                      "msgctxt \"short\"\n"
                                      "msgid \"строка\"\n"
                                      "msgstr \"ln\"\n"
                                      "#, fuzzy\n"
                                      "msgid \"сразу\"\n"
                                      "msgstr \"at once\"\n"
                                      "msgid \"последняя\"\n"
                                      "msgstr \"last\"");
    // Four of the nine entries are kept. The header with its empty msgid, the two fuzzy entries,
    // the one with an empty translation and the plural one are left out. A context is joined to
    // its msgid by the byte 4, so "строка" has two translations side by side. The fuzzy mark
    // covers one entry only: "последняя", right after a fuzzy one, is kept.
    const Catalogue expected = {
        {"строка", "line"},
        {"первая\nвторая «\"\\»", "first\nsecond «\"\\»"},
        {std::string("short\x04строка"), "ln"},
        {"последняя", "last"},
    };
    // The whole catalogue is compared, so an entry too many fails as surely as one missing or
    // misread.
    EXPECT_EQ(c, expected);
}
