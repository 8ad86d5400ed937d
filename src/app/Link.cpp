/*
 * Packs a lesson into the text of a link and reads it back. Writing goes through encode, a
 * checksum and base64url. Reading undoes these in reverse and gives up at the first step that
 * fails: length and key, version, base64url, checksum, and at last the contents in decode. encode
 * and decode must agree byte for byte, and both follow the same order of fields; Reader keeps the
 * position and a failure flag for the whole of a decoding.
 */
#include "app/Link.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "files/SceneFile.h"

namespace {

// key is marked without its "#", because readLesson cuts the text after "#" before comparing.
constexpr std::string_view marked = "#scene=", key = marked.substr(1);
constexpr int version = 1;
// Version 1 of fifty charges and every tool, each at its widest, is 1317
// bytes, 1756 characters; a longer text is not read at all.
constexpr std::size_t longest = 2048;

// A character's index is its six-bit value: A is 0, - is 62 and _ is 63.
constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The usual reflected CRC-32, started from all ones and inverted at the end; the text 123456789
// gives CBF43926. The prefix goes in first, so the sum covers the version as well as the data.
uint32_t crc32(std::string_view prefix, const std::vector<uint8_t> &bytes)
{
    // Built on the first call and kept: entry n is the remainder after the eight bits of byte n.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    const auto add = [&](uint8_t b) { c = table[(c ^ b) & 0xFF] ^ (c >> 8); };
    for (char b : prefix)
        add(uint8_t(b));
    for (uint8_t b : bytes)
        add(b);
    return c ^ 0xFFFFFFFFu;
}

std::string base64url(const std::vector<uint8_t> &b)
{
    std::string s;
    for (std::size_t i = 0; i < b.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, b.size() - i);
        uint32_t v = uint32_t(b[i]) << 16;
        if (n > 1)
            v |= uint32_t(b[i + 1]) << 8;
        if (n > 2)
            v |= b[i + 2];
        // n bytes give n + 1 characters, with zeros in the unused bits. The single byte FF becomes
        // 111111 and 110000, written as "_w".
        for (std::size_t k = 0; k <= n; k++)
            s += digits[(v >> (18 - 6 * k)) & 63];
    }
    return s;
}

// Base64url without padding, each group's unused bits zero, so that one
// scene has one text; nothing for anything else.
std::optional<std::vector<uint8_t>> fromBase64url(std::string_view s)
{
    // One character left over would carry six bits, too few for a byte, so no encoder makes such a
    // length.
    if (s.size() % 4 == 1)
        return std::nullopt;
    std::vector<uint8_t> b;
    uint32_t v = 0;
    int bits = 0;
    for (char ch : s) {
        // The search covers 64 characters, leaving out the array's closing zero, so a zero
        // character in the text is not taken for a digit.
        const char *at = std::char_traits<char>::find(digits, 64, ch);
        if (!at)
            return std::nullopt;
        v = (v << 6) | uint32_t(at - digits);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            b.push_back(uint8_t(v >> bits));
            v &= (1u << bits) - 1;
        }
    }
    // What is left are the last group's unused bits. "_w" leaves 0000 and is read as FF; "_x"
    // leaves 0001 and is refused.
    if (v != 0)
        return std::nullopt;
    return b;
}

// These values are stored in the links as 0, 1 and 2, so their order is part of the format.
enum Kind : uint8_t { quarters, single, full };

// Picks the shortest form that returns the same bits: 100.25 is 401 quarters, 0.125 fits a float
// exactly, 100.1 needs the whole double.
Kind kindOf(double v)
{
    const double q = v * 4;
    // Minus zero is kept out, since as a whole number it would lose its sign. The limit of 65535
    // quarters is a position of 16383.75.
    if (!std::signbit(v) && q <= 65535 && q == std::floor(q))
        return quarters;
    // A float holds no more than this; the cast of a larger number is undefined.
    if (std::fabs(v) <= std::numeric_limits<float>::max() &&
        std::bit_cast<uint64_t>(double(float(v))) == std::bit_cast<uint64_t>(v))
        return single;
    // NaN and the infinities end here too, as they fail both comparisons above.
    return full;
}

// Lowest byte first, as Reader::take expects: 0x0102 in two bytes is 02 01.
void put(std::vector<uint8_t> &out, uint64_t v, int bytes)
{
    for (int k = 0; k < bytes; k++)
        out.push_back(uint8_t(v >> (8 * k)));
}

void putPosition(std::vector<uint8_t> &out, double v)
{
    switch (kindOf(v)) {
    case quarters:
        put(out, uint64_t(v * 4), 2);
        break;
    case single:
        put(out, std::bit_cast<uint32_t>(float(v)), 4);
        break;
    case full:
        put(out, std::bit_cast<uint64_t>(v), 8);
        break;
    }
}

// Reads the bytes in order; once past the end every read fails.
struct Reader {
    // Only a reference, so the bytes must outlive the reader.
    const std::vector<uint8_t> &b;
    std::size_t at = 0;
    bool ok = true;

    uint64_t take(int bytes)
    {
        // at never passes the size, so the subtraction cannot wrap. A failed read gives 0 and the
        // flag stays down, which lets callers read on and check ok later.
        if (!ok || b.size() - at < std::size_t(bytes)) {
            ok = false;
            return 0;
        }
        uint64_t v = 0;
        for (int k = 0; k < bytes; k++)
            v |= uint64_t(b[at++]) << (8 * k);
        return v;
    }

    double position(unsigned kind)
    {
        switch (kind) {
        case quarters:
            return double(take(2)) / 4;
        case single:
            return double(std::bit_cast<float>(uint32_t(take(4))));
        case full:
            return std::bit_cast<double>(take(8));
        default:
            ok = false;
            return 0;
        }
    }
};

void putPoint(std::vector<uint8_t> &out, double x, double y)
{
    // Both kinds share a byte: x as a float and y as a double give 1 + 2 * 4 = 9.
    out.push_back(uint8_t(kindOf(x) | kindOf(y) << 2));
    putPosition(out, x);
    putPosition(out, y);
}

std::vector<uint8_t> encode(const Lesson &l)
{
    const PictureOptions &o = l.options;
    const Scene &s = l.scene;
    const bool tools = s.tape || s.voltmeter || !s.sensors.empty();
    std::vector<uint8_t> b;
    // One bit each: precise, the grid and tools alone give 1 + 32 + 64 = 97.
    b.push_back(uint8_t(o.precise | o.fieldLines << 1 | o.map << 2 | o.family << 3 | o.arrows << 4 |
                        l.scene.grid << 5 | tools << 6));
    b.push_back(uint8_t(l.scene.density.value_or(1) - 1));
    // Stored less one, so the scene must have at least one charge.
    b.push_back(uint8_t(l.scene.charges.size() - 1));
    for (const Charge &c : l.scene.charges) {
        b.push_back(uint8_t(kindOf(c.x) | kindOf(c.y) << 2));
        b.push_back(uint8_t(c.q - scene::minValue));
        putPosition(b, c.x);
        putPosition(b, c.y);
    }
    if (tools) {
        b.push_back(uint8_t(bool(s.tape) | bool(s.voltmeter) << 1));
        b.push_back(uint8_t(s.sensors.size()));
        if (const std::optional<Tape> &t = s.tape) {
            putPoint(b, t->x1, t->y1);
            putPoint(b, t->x2, t->y2);
        }
        if (const std::optional<Voltmeter> &v = s.voltmeter) {
            putPoint(b, v->x1, v->y1);
            putPoint(b, v->x2, v->y2);
        }
        for (const Sensor &p : s.sensors)
            putPoint(b, p.x, p.y);
    }
    return b;
}

// The tools' points: false when one lies where no drag could have put it.
bool readTools(Reader &r, Scene &s)
{
    const unsigned which = unsigned(r.take(1));
    const std::size_t sensors = r.take(1);
    // Unknown bits are refused, and the count is limited before any sensor is read.
    if (which >> 2 || sensors > std::size_t(scene::maxSensors))
        return false;
    bool reach = true;
    const auto point = [&](double &x, double &y) {
        const unsigned kinds = unsigned(r.take(1));
        reach = reach && !(kinds >> 4);
        x = r.position(kinds & 3);
        y = r.position(kinds >> 2);
        reach = reach && withinReach(x, y);
    };
    if (which & 1) {
        Tape t;
        point(t.x1, t.y1);
        point(t.x2, t.y2);
        s.tape = t;
    }
    if (which & 2) {
        Voltmeter v;
        point(v.x1, v.y1);
        point(v.x2, v.y2);
        s.voltmeter = v;
    }
    for (std::size_t i = 0; i < sensors && r.ok; i++) {
        Sensor p;
        point(p.x, p.y);
        s.sensors.push_back(p);
    }
    // Tells only of places and kind bits; running out of bytes shows in r.ok, which decode checks
    // afterwards.
    return reach;
}

std::optional<Lesson> decode(const std::vector<uint8_t> &b)
{
    Reader r{b};
    Lesson l;
    const unsigned options = unsigned(r.take(1));
    if (options >> 7)
        return std::nullopt;
    l.scene.grid = bool(options & 32);
    l.options = {.precise = bool(options & 1),
                 .fieldLines = bool(options & 2),
                 .map = bool(options & 4),
                 .family = bool(options & 8),
                 .arrows = bool(options & 16)};
    l.scene.density = int(r.take(1)) + 1;
    const int n = int(r.take(1)) + 1;
    // Checked before the loop, so the count in the link cannot make the list longer than a table
    // allows.
    if (n > scene::maxCharges)
        return std::nullopt;
    for (int i = 0; i < n && r.ok; i++) {
        const unsigned kinds = unsigned(r.take(1));
        const int q = int(r.take(1)) + scene::minValue;
        // The byte is added to minValue, so a value cannot be too low and only the upper limit
        // needs a test.
        if (kinds >> 4 || q > scene::maxValue)
            return std::nullopt;
        const double x = r.position(kinds & 3);
        const double y = r.position(kinds >> 2);
        l.scene.charges.push_back({x, y, int16_t(q)});
    }
    if (options & 64 && !readTools(r, l.scene))
        return std::nullopt;
    // Bytes left over after the last field are refused just as missing ones are.
    if (!r.ok || r.at != b.size() || !fits(l.scene))
        return std::nullopt;
    for (const Charge &c : l.scene.charges) {
        if (!withinReach(c.x, c.y))
            return std::nullopt;
    }
    return l;
}

// Serves both as the head of the text and as the checksum's prefix, so writer and reader have to
// take it from here.
std::string versionKey() { return std::string(key) + std::to_string(version) + "."; }

} // namespace

std::string lessonFragment(const Lesson &l)
{
    std::vector<uint8_t> b = encode(l);
    // The sum is computed before put appends to b, so it covers the encoded lesson without itself.
    put(b, crc32(versionKey(), b), 4);
    return versionKey() + base64url(b);
}

std::string lessonLink(std::string_view address, const Lesson &l)
{
    return std::string(address.substr(0, address.find('#'))) + "#" + lessonFragment(l);
}

bool looksLikeLink(std::string_view text)
{
    const std::size_t fragment = text.find(marked);
    if (fragment == 0)
        return true;
    if (fragment == std::string_view::npos)
        return false;
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0)
        return false;
    // If "://" stands only after the fragment, the "#" before it fails this test, so such text is
    // not taken for an address.
    for (char c : text.substr(0, colon)) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

LinkRead readLesson(std::string_view link)
{
    const std::size_t hash = link.find('#');
    if (hash != std::string_view::npos)
        link.remove_prefix(hash + 1);
    if (link.size() > longest || link.substr(0, key.size()) != key)
        return {};
    link.remove_prefix(key.size());
    const std::size_t dot = link.find('.');
    const std::string_view number = link.substr(0, dot);
    // At most four digits, so std::stoi cannot overflow. "0" and "01" are refused as broken, while
    // "2" goes on and is reported as newer.
    if (dot == std::string_view::npos || number.empty() || number.size() > 4 ||
        number.find_first_not_of("0123456789") != std::string_view::npos || number[0] == '0')
        return {};
    // A whole number from 1 with no leading zero: above version, or version.
    if (std::stoi(std::string(number)) > version)
        return {.lesson = std::nullopt, .fault = LinkFault::newer};
    std::optional<std::vector<uint8_t>> b = fromBase64url(link.substr(dot + 1));
    if (!b || b->size() < 4)
        return {};
    // The last four bytes, lowest first, as put wrote them.
    const uint32_t check = uint32_t(b->end()[-4]) | uint32_t(b->end()[-3]) << 8 |
                           uint32_t(b->end()[-2]) << 16 | uint32_t(b->end()[-1]) << 24;
    b->resize(b->size() - 4);
    if (crc32(versionKey(), *b) != check)
        return {};
    // When decode refuses the bytes, the fault stays at its default, broken.
    return {.lesson = decode(*b)};
}
