#include "files/Numbers.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#endif

namespace {

#ifdef __EMSCRIPTEN__
// WebAssembly's C++ library has no floating-point to_chars and from_chars; its
// C locale never changes, so strtod and printf stand in for them, with their
// results.
std::from_chars_result toDouble(const char *first, const char *last, double &v)
{
    const std::string s(first, last);
    char *end = nullptr;
    errno = 0;
    const double r = std::strtod(s.c_str(), &end);
    const char *at = first + (end - s.c_str());
    if (end == s.c_str())
        return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (r == 0 || std::isinf(r)))
        return {at, std::errc::result_out_of_range};
    v = r;
    return {at, std::errc()};
}

std::string printed(const char *format, int digits, double v)
{
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, format, digits, v);
    return std::string(buf, size_t(n));
}

// The fixed form of the digits d (no point) times 10^(e + 1 - size).
std::string fixed(bool minus, const std::string &d, int e)
{
    std::string t = minus ? "-" : "";
    const int n = int(d.size());
    if (e < 0)
        return t + "0." + std::string(size_t(-e - 1), '0') + d;
    if (e + 1 >= n)
        return t + d + std::string(size_t(e + 1 - n), '0');
    return t + d.substr(0, size_t(e + 1)) + "." + d.substr(size_t(e + 1));
}

std::string shortestOf(double v)
{
    if (v == 0)
        return std::signbit(v) ? "-0" : "0";
    if (!std::isfinite(v))
        return std::isnan(v) ? "nan" : v < 0 ? "-inf" : "inf";
    std::string e;
    for (int p = 1; p <= 17; p++) {
        e = printed("%.*e", p - 1, v);
        if (std::strtod(e.c_str(), nullptr) == v)
            break;
    }
    // e is [-]d[.ddd]e[+-]xx: its digits without the point, and the exponent.
    const bool minus = e[0] == '-';
    const size_t mark = e.find('e');
    std::string d;
    for (size_t i = minus; i < mark; i++)
        if (e[i] != '.')
            d += e[i];
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();
    const int x = std::atoi(e.c_str() + mark + 1);
    const std::string f = fixed(minus, d, x);
    std::string s = (minus ? "-" : "") + d.substr(0, 1) + (d.size() > 1 ? "." + d.substr(1) : "");
    char exponent[8];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", x < 0 ? '-' : '+', x < 0 ? -x : x);
    s += exponent;
    return f.size() <= s.size() ? f : s;
}
#else
std::from_chars_result toDouble(const char *first, const char *last, double &v)
{
    return std::from_chars(first, last, v);
}
#endif

// The forms are checked by hand: std::regex recurses once per character, and a
// number some ten thousand digits long overflowed the stack.
std::size_t digitsAt(std::string_view t, std::size_t i)
{
    std::size_t j = i;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9')
        j++;
    return j - i;
}

std::size_t signAt(std::string_view t, std::size_t i)
{
    return i < t.size() && (t[i] == '+' || t[i] == '-') ? 1 : 0;
}

// The parts of a decimal number, or nothing when t does not have the form.
struct Decimal {
    bool ok = false;
    std::string_view whole, fraction, exponent; // exponent with its sign
};

Decimal split(std::string_view t)
{
    Decimal d;
    std::size_t i = signAt(t, 0);
    d.whole = t.substr(i, digitsAt(t, i));
    i += d.whole.size();
    if (i < t.size() && t[i] == '.') {
        d.fraction = t.substr(i + 1, digitsAt(t, i + 1));
        i += 1 + d.fraction.size();
    }
    if (d.whole.empty() && d.fraction.empty())
        return d;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        const std::size_t from = i + 1;
        i = from + signAt(t, from);
        const std::size_t n = digitsAt(t, i);
        if (n == 0)
            return d;
        d.exponent = t.substr(from, i + n - from);
        i += n;
    }
    d.ok = i == t.size();
    return d;
}

// The power of ten of the first significant digit, held within a billion:
// enough to tell a number too big for a double from one too small.
int64_t magnitude(const Decimal &d)
{
    constexpr int64_t cap = 1000000000;
    int64_t e = 0;
    const bool minus = !d.exponent.empty() && d.exponent[0] == '-';
    for (char c : d.exponent)
        if (c >= '0' && c <= '9' && e < cap)
            e = e * 10 + (c - '0');
    e = minus ? -e : e;
    const std::size_t lead = d.whole.find_first_not_of('0');
    if (lead != std::string_view::npos)
        return e + int64_t(d.whole.size() - lead) - 1;
    const std::size_t first = d.fraction.find_first_not_of('0');
    return e - int64_t(first == std::string_view::npos ? 0 : first) - 1;
}

// "inf", "infinity" and "nan", in any case, that strtod would also read.
bool named(std::string_view t)
{
    std::string s(t);
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s == "inf" || s == "infinity" || s == "nan" || s.rfind("nan(", 0) == 0;
}

} // namespace

Number readDecimal(std::string_view t, double &v)
{
    const std::size_t sign = signAt(t, 0);
    const Decimal d = split(t);
    if (!d.ok)
        return named(t.substr(sign)) ? Number::notFinite : Number::bad;
    // from_chars takes no plus sign.
    const std::string_view digits = t.substr(t.empty() || t[0] != '+' ? 0 : 1);
    const auto r = toDouble(digits.data(), digits.data() + digits.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        if (magnitude(d) > 0)
            return Number::notFinite;
        v = t[0] == '-' ? -0.0 : 0.0;
        return Number::ok;
    }
    return r.ec == std::errc() && r.ptr == digits.data() + digits.size() ? Number::ok : Number::bad;
}

bool readInteger(std::string_view t, long lo, long hi, long &v)
{
    const std::size_t i = signAt(t, 0);
    if (digitsAt(t, i) == 0 || i + digitsAt(t, i) != t.size())
        return false;
    const std::string_view digits = t.substr(t[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return r.ec == std::errc() && v >= lo && v <= hi;
}

std::string shortestText(double v)
{
#ifdef __EMSCRIPTEN__
    return shortestOf(v);
#else
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
#endif
}

std::string generalText(double v, int digits)
{
#ifdef __EMSCRIPTEN__
    return printed("%.*g", digits, v);
#else
    char buf[48];
    return std::string(
        buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits).ptr);
#endif
}
