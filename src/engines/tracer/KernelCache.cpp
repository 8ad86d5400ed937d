#include "tracer/KernelCache.h"

#include "Cpu.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if ZARION_X86
#include <cpuid.h>
#endif

#ifndef ZARION_PROGRAM_VERSION
#define ZARION_PROGRAM_VERSION "0"
#endif

namespace walk {

namespace {

// An entry is a few hundred bytes; a longer file is not one.
constexpr std::size_t longestEntry = 4096;

#if ZARION_X86
// As the processor names itself, printable, without the padding.
std::string modelName()
{
    unsigned r[12] = {};
    if (__get_cpuid_max(0x80000000, nullptr) < 0x80000004)
        return "?";
    for (unsigned i = 0; i < 3; i++)
        __get_cpuid(0x80000002 + i, &r[4 * i], &r[4 * i + 1], &r[4 * i + 2], &r[4 * i + 3]);
    std::string s(reinterpret_cast<const char *>(r),
                  strnlen(reinterpret_cast<const char *>(r), 48));
    for (char &c : s)
        c = c >= ' ' && c <= '~' ? c : '?';
    const std::size_t from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
    return from == std::string::npos ? "?" : s.substr(from, to - from + 1);
}

// The processor's signature and feature words, and the register state the
// system saves (without it the widest vectors are not to be used): a
// different processor of the same name, or the same one under another
// system, is measured again.
std::string features()
{
    unsigned a = 0, b = 0, c = 0, d = 0, words[6] = {};
    if (__get_cpuid(1, &a, &b, &c, &d)) {
        words[0] = a; // family, model and stepping; b names the core and is left out
        words[1] = c;
        words[2] = d;
    }
    if (__get_cpuid_max(0, nullptr) >= 7) {
        __cpuid_count(7, 0, a, b, c, d);
        words[3] = b;
        words[4] = c;
        words[5] = d;
    }
    uint32_t xcr0 = 0;
    if (words[1] & bit_OSXSAVE) {
        uint32_t high;
        __asm__("xgetbv" : "=a"(xcr0), "=d"(high) : "c"(0));
    }
    char text[80];
    std::snprintf(text, sizeof text, "%08x %08x %08x %08x %08x %08x %08x", words[0], words[1],
                  words[2], words[3], words[4], words[5], xcr0);
    return text;
}

uint64_t fnv1a(const std::string &s)
{
    uint64_t h = 0xcbf29ce484222325u;
    for (unsigned char c : s)
        h = (h ^ c) * 0x100000001b3u;
    return h;
}
#endif

// "lines G NAME" with G one of 1, 2, 4, 8 and NAME a kernel's name.
bool readLine(const std::string &line, KernelEntry &e)
{
    static const char head[] = "lines ";
    if (line.compare(0, sizeof head - 1, head) != 0 || line.size() < sizeof head + 2 ||
        line[sizeof head] != ' ')
        return false;
    const char g = line[sizeof head - 1];
    const int i = g == '1' ? 0 : g == '2' ? 1 : g == '4' ? 2 : g == '8' ? 3 : -1;
    const std::string name = line.substr(sizeof head + 1);
    if (i < 0 || !e.names[i].empty() ||
        name.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz-") != std::string::npos)
        return false;
    e.names[i] = name;
    e.widest = std::max(e.widest, i);
    return true;
}

bool writeAll(int fd, const std::string &text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace

std::string machineKey()
{
#if ZARION_X86
    return "zarion kernels\nversion " ZARION_PROGRAM_VERSION "\ncpu " + modelName() +
           "\nfeatures " + features() + "\n";
#else
    return "zarion kernels\nversion " ZARION_PROGRAM_VERSION "\n";
#endif
}

std::string kernelCachePath(const std::string &key)
{
#if ZARION_X86
    // Relative folders are not to be used, as if unset.
    const char *xdg = std::getenv("XDG_CACHE_HOME"), *home = std::getenv("HOME");
    std::string folder;
    if (xdg && xdg[0] == '/')
        folder = xdg;
    else if (home && home[0] == '/')
        folder = std::string(home) + "/.cache";
    else
        return {};
    char name[32];
    std::snprintf(name, sizeof name, "kernels-%016llx",
                  static_cast<unsigned long long>(fnv1a(key)));
    return folder + "/zarion/" + name;
#else
    // The page has one kernel, and nothing to keep.
    (void)key;
    return {};
#endif
}

std::optional<KernelEntry> readKernelEntry(const std::string &path, const std::string &key)
{
    // Only a regular file can be an entry. Anything else in its place, a
    // FIFO or a device or a link to one, could block the open or the read,
    // or hand over bytes meant for someone else (a link to standard input):
    // it is passed over unopened. What was opened is checked again, in case
    // it was swapped meanwhile.
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    std::string text(longestEntry + 1, '\0');
    std::size_t size = 0;
    ssize_t n = 0;
    while (size < text.size() && ((n = read(fd, text.data() + size, text.size() - size)) > 0 ||
                                  (n < 0 && errno == EINTR)))
        size += n > 0 ? std::size_t(n) : 0;
    close(fd);
    if (n < 0 || size > longestEntry || text.compare(0, key.size(), key) != 0)
        return std::nullopt;
    text.resize(size);
    KernelEntry e;
    for (std::size_t at = key.size(); at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos || !readLine(text.substr(at, end - at), e))
            return std::nullopt;
        at = end + 1;
    }
    // Written widest first: an entry cut short lacks the fewest lines.
    for (int i = 0; i <= e.widest; i++) {
        if (e.names[i].empty())
            return std::nullopt;
    }
    if (e.widest < 0)
        return std::nullopt;
    return e;
}

bool writeKernelEntry(const std::string &path, const std::string &key, const KernelEntry &e)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return false;
    const std::string folder = path.substr(0, slash), cache = folder.substr(0, folder.rfind('/'));
    // The cache folder itself may not exist yet on a new account.
    if (!cache.empty())
        mkdir(cache.c_str(), 0700);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    std::string text = key;
    for (int i = e.widest; i >= 0; i--)
        text += "lines " + std::to_string(1 << i) + " " + e.names[i] + "\n";
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, text);
    if (close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace walk
