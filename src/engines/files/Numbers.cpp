#include "files/Numbers.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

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
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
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
