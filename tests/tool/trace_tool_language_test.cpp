// zarion-trace speaks the language its environment asks for, as gettext
// reads it: LANGUAGE first where it names a language the program speaks,
// then the first of LC_ALL, LC_MESSAGES and LANG that is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ToolOutput.h"

namespace {

const char *const localeVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The locale variables set as given for the life of the value, and as they
// were after.
class Environment {
public:
    Environment(std::initializer_list<std::pair<const char *, const char *>> set)
    {
        for (const char *name : localeVariables) {
            const char *v = std::getenv(name);
            kept.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        for (const auto &[name, value] : set)
            setenv(name, value, 1);
    }
    ~Environment()
    {
        for (const auto &[name, value] : kept) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char *, std::optional<std::string>>> kept;
};

bool hasCyrillic(const std::string &s)
{
    // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
    for (unsigned char c : s) {
        if (c >= 0xD0 && c <= 0xD3)
            return true;
    }
    return false;
}

} // namespace

TEST(TraceToolLanguage, HelpAndMessagesFollowTheEnvironment)
{
    const struct {
        std::initializer_list<std::pair<const char *, const char *>> env;
        const char *help;  // how the help starts
        const char *error; // the message for --lmax 0
    } cases[] = {
        {{{"LANG", "en_US.UTF-8"}},
         "Usage: zarion-trace",
         "zarion-trace: --lmax: expected a whole number from 1 to "},
        {{{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}},
         "Aufruf: zarion-trace",
         "zarion-trace: --lmax: ganze Zahl von 1 bis "},
        {{{"LANGUAGE", "fr:uk"}, {"LANG", "en_US.UTF-8"}},
         "Використання: zarion-trace",
         "zarion-trace: --lmax: очікувалося ціле число від 1 до "},
        {{{"LC_ALL", "es_ES.UTF-8"}},
         "Uso: zarion-trace",
         "zarion-trace: --lmax: se esperaba un número entero de 1 a "},
        // A locale of no language, and one the program does not speak: Russian.
        {{{"LANG", "C.UTF-8"}},
         "Использование: zarion-trace",
         "zarion-trace: --lmax: ожидалось целое число от 1 до "},
        {{{"LANGUAGE", "fr"}, {"LANG", "fr_FR.UTF-8"}},
         "Использование: zarion-trace",
         "zarion-trace: --lmax: ожидалось целое число от 1 до "},
        {{}, "Использование: zarion-trace", "zarion-trace: --lmax: ожидалось целое число от 1 до "},
    };
    for (const auto &c : cases) {
        const Environment env(c.env);
        const ToolRun help = trace("--help", "");
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(c.help, 0), 0u) << help.out;
        const ToolRun refused = trace("--lmax 0", "");
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err.rfind(c.error, 0), 0u) << refused.err;
    }
}

TEST(TraceToolLanguage, EnglishHelpAndMessagesHoldNoRussian)
{
    const Environment env({{"LANG", "en_US.UTF-8"}});
    const ToolRun help = trace("--help", "");
    EXPECT_FALSE(hasCyrillic(help.out)) << help.out;
    // The scene reader's words, and a file that is not there.
    for (const char *scene : {"1 2\n", "x 2 3\n", "100 500 99\n", "density 0\n", "grid 1\n"}) {
        const ToolRun r = trace("", scene);
        EXPECT_EQ(r.status, 2) << scene;
        EXPECT_FALSE(hasCyrillic(r.err)) << r.err;
    }
    const ToolRun missing = trace("/no/such/scene.txt", "");
    EXPECT_EQ(missing.err, "zarion-trace: /no/such/scene.txt: no such file\n");
}

TEST(TraceToolLanguage, NumbersInTheOutputKeepThePointInEveryLanguage)
{
    const std::string scene = "3327.5 2782.5 12\n4127.5 2782.5 -12\n";
    std::string probed, segments;
    {
        const Environment env({});
        probed = trace("--probe 3500.5,2000", scene).out;
        segments = trace("", scene).out;
    }
    ASSERT_NE(probed.find('.'), std::string::npos) << probed;
    for (const char *locale : {"en_US.UTF-8", "de_DE.UTF-8", "uk_UA.UTF-8"}) {
        const Environment env({{"LANG", locale}});
        EXPECT_EQ(trace("--probe 3500.5,2000", scene).out, probed) << locale;
        EXPECT_EQ(trace("", scene).out, segments) << locale;
    }
}
