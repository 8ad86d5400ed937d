/*
 * Decodes UTF-8 strictly and turns foreign text into something a message can show. Both display
 * functions run through show(), which takes one character at a time from utf8Character() and
 * either copies it or writes an escape; they differ only in the length limit and the quotation
 * marks.
 */
#include "files/Quoted.h"

#include <cstdint>

#include "lang/Language.h"

namespace {

constexpr std::size_t longest = 40;

} // namespace

std::size_t utf8Character(std::string_view t, std::size_t i, uint32_t &cp)
{
    // The smallest code point that needs n continuation bytes. C0 80 decodes to 0, below 0x80, and
    // so is refused as overlong.
    static constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    const unsigned char c = static_cast<unsigned char>(t[i]);
    const std::size_t n = c < 0x80             ? 0
                          : (c & 0xE0) == 0xC0 ? 1
                          : (c & 0xF0) == 0xE0 ? 2
                          : (c & 0xF8) == 0xF0 ? 3
                                               : 4;
    // n is 4 for a stray continuation byte or an impossible lead byte; the second test refuses a
    // sequence cut off by the end of t.
    if (n == 4 || i + n >= t.size())
        return 0;
    cp = c & (0x7Fu >> n);
    for (std::size_t k = 1; k <= n; k++) {
        const unsigned char d = static_cast<unsigned char>(t[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = cp << 6 | (d & 0x3F);
    }
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n + 1;
}

namespace {

std::string hex(uint32_t v, int digits)
{
    static const char d[] = "0123456789ABCDEF";
    std::string s;
    for (int k = digits - 1; k >= 0; k--)
        s += d[v >> (4 * k) & 15];
    return s;
}

// Appends at most `chars` characters of t, shown, and says whether all fit.
bool show(std::string_view t, std::size_t chars, std::string &out)
{
    std::size_t i = 0;
    for (std::size_t n = 0; i < t.size(); n++) {
        // Tested before a character is taken, so a text of exactly `chars` characters still counts
        // as whole.
        if (n == chars)
            return false;
        uint32_t cp = 0;
        const std::size_t len = utf8Character(t, i, cp);
        if (len == 0)
            out += "\\x" + hex(static_cast<unsigned char>(t[i]), 2);
        else if (cp < 0x20 || cp == 0x7F)
            out += "\\x" + hex(cp, 2);
        else if ((cp >= 0x80 && cp < 0xA0) || cp == 0xFEFF)
            out += "\\u" + hex(cp, 4);
        else
            out.append(t.substr(i, len));
        // After a bad byte only that byte is skipped, so the next one may start a character.
        i += len == 0 ? 1 : len;
    }
    return true;
}

} // namespace

std::string visible(std::string_view t)
{
    std::string out;
    show(t, std::string_view::npos, out);
    return out;
}

std::string quoted(std::string_view t)
{
    std::string out;
    const bool whole = show(t, longest, out);
    return T("«{1}»", {whole ? out : out + "…"});
}
