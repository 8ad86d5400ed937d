// The kernel choice kept in the user's cache: read back as written, anything
// else at its place ignored and measured again, and zarion-trace's lines the
// same whatever the cache holds.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "ToolOutput.h"
#include "ToolRunner.h"
#include "tracer/KernelCache.h"

namespace fs = std::filesystem;
using walk::KernelEntry;

namespace {

// A cache folder of the test's own, named by XDG_CACHE_HOME while it lives.
struct OwnCache {
    fs::path folder;
    OwnCache()
    {
        std::string t = (fs::temp_directory_path() / "zarion-cache-test-XXXXXX").string();
        folder = mkdtemp(t.data());
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    ~OwnCache()
    {
        unsetenv("XDG_CACHE_HOME");
        fs::remove_all(folder);
    }
    std::string entryPath() const { return walk::kernelCachePath(walk::machineKey()); }
};

std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void put(const std::string &path, const std::string &text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A line of the key with the first character of its value changed, as
// another machine or another version of the program would have written it:
// the entry as long as this machine's, its lines where they would be.
std::string altered(const std::string &key, const std::string &field)
{
    std::string k = key;
    const std::size_t at = k.find("\n" + field + " ");
    EXPECT_NE(at, std::string::npos) << field;
    char &c = k[at + field.size() + 2];
    c = c == '0' ? '1' : '0';
    return k;
}

// A scene of three lines, and what the plain walk prints of it, which no
// kernel and no cache entry may change.
const std::string toolScene = "3000 2500 12\n3700 2900 -12\n1500 4000 50\n";
ToolRun plainLines()
{
    setenv("ZARION_KERNEL", "plain", 1);
    const ToolRun plain = trace("--lmax 20000", toolScene);
    unsetenv("ZARION_KERNEL");
    return plain;
}

const char chosen[] = "lines 8 8-root\nlines 4 8-root\nlines 2 8-divider\nlines 1 8-divider\n";

} // namespace

TEST(KernelCache, TheKeyNamesTheMachineAndTheVersion)
{
    const std::string key = walk::machineKey();
    for (const char *field : {"version ", "cpu ", "features "})
        EXPECT_NE(key.find(std::string("\n") + field), std::string::npos) << key;
    EXPECT_EQ(key.back(), '\n');
    OwnCache c;
    EXPECT_EQ(c.entryPath().rfind(c.folder.string() + "/zarion/kernels-", 0), 0u) << c.entryPath();
}

TEST(KernelCache, TheFolderIsXdgCacheHomeElseTheHomesCacheElseNone)
{
    const std::string key = walk::machineKey();
    struct Case {
        const char *xdg, *home, *folder;
    };
    // A relative XDG_CACHE_HOME counts as unset.
    const Case cases[] = {{"/x/cache", "/home/u", "/x/cache/zarion/"},
                          {nullptr, "/home/u", "/home/u/.cache/zarion/"},
                          {"", "/home/u", "/home/u/.cache/zarion/"},
                          {"relative/cache", "/home/u", "/home/u/.cache/zarion/"},
                          {nullptr, nullptr, ""},
                          {nullptr, "relative", ""}};
    const char *home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    for (const Case &c : cases) {
        c.xdg ? setenv("XDG_CACHE_HOME", c.xdg, 1) : unsetenv("XDG_CACHE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        const std::string path = walk::kernelCachePath(key);
        if (*c.folder == '\0')
            EXPECT_EQ(path, "") << (c.home ? c.home : "(no HOME)");
        else
            EXPECT_EQ(path.rfind(c.folder, 0), 0u) << path;
    }
    unsetenv("XDG_CACHE_HOME");
    home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST(KernelCache, AnEntryReadsBackAsWrittenAndReplacesTheOldOneWhole)
{
    OwnCache c;
    const std::string key = walk::machineKey(), path = c.entryPath();
    KernelEntry e;
    e.widest = 3;
    e.names[3] = e.names[2] = "8-root";
    e.names[1] = e.names[0] = "8-divider";
    ASSERT_TRUE(walk::writeKernelEntry(path, key, e));
    EXPECT_EQ(slurp(path), key + chosen);
    e.widest = 1;
    e.names[1] = e.names[0] = "2-divider";
    ASSERT_TRUE(walk::writeKernelEntry(path, key, e));
    const std::optional<KernelEntry> back = walk::readKernelEntry(path, key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->widest, 1);
    EXPECT_EQ(back->names[1], "2-divider");
    EXPECT_EQ(back->names[0], "2-divider");
    // Nothing of the writes is left beside the entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), {}), 1);
}

TEST(KernelCache, AnythingButAWholeEntryForThisMachineIsIgnored)
{
    OwnCache c;
    const std::string key = walk::machineKey(), path = c.entryPath();
    const std::string whole = key + chosen;
    struct Case {
        const char *what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"another processor", altered(key, "cpu") + chosen},
        {"other features", altered(key, "features") + chosen},
        {"another version", altered(key, "version") + chosen},
        {"the key alone", key},
        {"cut inside the key", key.substr(0, key.size() / 2)},
        {"cut after a line", whole.substr(0, whole.size() - 18)},
        {"cut inside the last line", whole.substr(0, whole.size() - 4)},
        {"no end of line", whole.substr(0, whole.size() - 1)},
        {"a line twice", whole + "lines 1 8-divider\n"},
        {"lines not a power of two", key + "lines 3 8-root\n"},
        {"a name that is no name", key + "lines 1 8-root\x1b[2J\n"},
        {"a stray line", whole + "\n"},
        {"carriage returns", key + "lines 1 8-divider\r\n"},
        {"binary", std::string("\0\xff\xfe zarion\n", 12) + whole},
        {"too long", whole + std::string(5000, '#')},
    };
    for (const Case &k : cases) {
        put(path, k.text);
        EXPECT_FALSE(walk::readKernelEntry(path, key)) << k.what;
    }
    fs::remove(path);
    EXPECT_FALSE(walk::readKernelEntry(path, key)) << "missing";
    fs::create_directories(path);
    EXPECT_FALSE(walk::readKernelEntry(path, key)) << "a folder";
}

// The whole process: whatever the entry holds, the lines are the plain
// walk's; an entry for this machine is used as it is, anything else is
// measured again and replaced.
TEST(KernelCache, TheToolIgnoresABadEntryAndKeepsAGoodOne)
{
    OwnCache c;
    const std::string key = walk::machineKey(), path = c.entryPath();
    const ToolRun plain = plainLines();
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_FALSE(fs::exists(path)) << "the plain walk measures nothing";

    const ToolRun first = trace("--lmax 20000", toolScene);
    EXPECT_EQ(first.out, plain.out);
    const std::string measured = slurp(path);
    ASSERT_TRUE(walk::readKernelEntry(path, key)) << measured;

    const struct {
        const char *what;
        std::string text;
    } bad[] = {{"garbage", "\x7f"
                           "ELF\x02\x01\x01"},
               {"another machine's", altered(key, "cpu") + chosen},
               {"a kernel nobody has", key + "lines 8 8-quantum\nlines 4 8-quantum\n"
                                             "lines 2 8-quantum\nlines 1 8-quantum\n"},
               {"a walker its kernel lacks", key + "lines 8 2-divider\nlines 4 2-divider\n"
                                                   "lines 2 2-divider\nlines 1 2-divider\n"}};
    for (const auto &b : bad) {
        put(path, b.text);
        const ToolRun run = trace("--lmax 20000", toolScene);
        EXPECT_EQ(run.status, 0) << b.what << run.err;
        EXPECT_EQ(run.out, plain.out) << b.what;
        EXPECT_TRUE(walk::readKernelEntry(path, key)) << b.what << ": not measured again";
    }

    // Every processor has the two-lane divider: an entry that names it alone
    // is this machine's, and is taken as it stands.
    const std::string narrow = key + "lines 2 2-divider\nlines 1 2-divider\n";
    put(path, narrow);
    const ToolRun kept = trace("--lmax 20000", toolScene);
    EXPECT_EQ(kept.out, plain.out);
    EXPECT_EQ(slurp(path), narrow);
}

TEST(KernelCache, MeasureKernelsMeasuresAgainAndSaysWhereItCouldNotKeepTheChoice)
{
    OwnCache c;
    const std::string key = walk::machineKey(), path = c.entryPath();
    put(path, key + "lines 2 2-divider\nlines 1 2-divider\n");
    const ToolRun again = trace("--measure-kernels", "");
    ASSERT_EQ(again.status, 0) << again.err;
    const std::optional<KernelEntry> e = walk::readKernelEntry(path, key);
    ASSERT_TRUE(e);
    // It prints what it keeps: "NAME xG" for each number of lines, the widest first.
    std::string printed;
    for (int i = e->widest; i >= 0; i--)
        printed += e->names[i] + " x" + std::to_string(1 << i) + (i ? ", " : "\n");
    EXPECT_EQ(again.out, printed);

    // A file where the folder should be: measured, printed, not kept.
    fs::remove_all(c.folder / "zarion");
    put((c.folder / "zarion").string(), "");
    const ToolRun blocked = trace("--measure-kernels", "");
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.out.find(" x1\n"), std::string::npos) << blocked.out;
    EXPECT_NE(blocked.err.find("выбор ядер не удалось сохранить в " + path), std::string::npos)
        << blocked.err;

    // No folder known at all.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_CACHE_HOME");
    unsetenv("HOME");
    const ToolRun homeless = trace("--measure-kernels", "");
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(homeless.status, 1);
    EXPECT_NE(homeless.err.find("не задан ни XDG_CACHE_HOME, ни HOME"), std::string::npos)
        << homeless.err;

    for (const char *args : {"--measure-kernels --count", "--measure-kernels scene.txt",
                             "--lmax 5 --measure-kernels", "--measure-kernels=1"}) {
        const ToolRun refused = trace(args, "");
        EXPECT_EQ(refused.status, 2) << args;
        EXPECT_EQ(refused.out, "") << args;
    }
}

// Something else than a file in the entry's place: read as it is, a FIFO
// would block the build for ever, and a link to standard input would take the
// scene piped in. Each is passed over without being opened, measured again
// and replaced by a file, and the lines are the plain walk's.
TEST(KernelCache, AFifoOrADeviceInPlaceOfTheEntryNeitherBlocksNorChangesABuild)
{
    OwnCache c;
    const std::string key = walk::machineKey(), path = c.entryPath();
    const ToolRun plain = plainLines();
    ASSERT_EQ(plain.status, 0) << plain.err;
    const fs::path fifo = c.folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to a FIFO", [&] { fs::create_symlink(fifo, path); }},
        {"a link to standard input", [&] { fs::create_symlink("/dev/stdin", path); }},
        {"a link to a device that never ends", [&] { fs::create_symlink("/dev/zero", path); }},
        {"a link to an empty device", [&] { fs::create_symlink("/dev/null", path); }},
    };
    for (const auto &k : cases) {
        // Standard input is read by one thread while another reads the
        // cache: a few runs give each order its chance.
        for (int run = 0; run < 3; run++) {
            fs::create_directories(fs::path(path).parent_path());
            fs::remove(path);
            k.make();
            const ToolRun r = runTool({"--lmax", "20000"}, toolScene, 20);
            ASSERT_FALSE(r.hung) << k.what;
            EXPECT_EQ(r.status, 0) << k.what << ": " << r.err;
            EXPECT_EQ(r.out, plain.out) << k.what;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << k.what;
            EXPECT_TRUE(walk::readKernelEntry(path, key)) << k.what << ": not measured again";
        }
    }
}
