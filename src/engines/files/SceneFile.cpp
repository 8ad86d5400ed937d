/*
 * Turns scene text into a Scene and back. The stream overload of readScene() collects the bytes
 * and hands them to the text overload, which feeds numbered lines to a Reader. The Reader picks a
 * handler by the line's first word, and each handler returns an empty string or the sentence
 * describing the fault, which ends the reading. The rules passed in add checks on top of the
 * format, and sceneText() writes the same line forms that the Reader accepts.
 */
#include "files/SceneFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <istream>
#include <ostream>
#include <type_traits>

#include "Scene.h"
#include "files/Numbers.h"
#include "files/Quoted.h"
#include "lang/Language.h"

namespace {

template <typename T> std::string text(T v)
{
    if constexpr (std::is_floating_point_v<T>) {
        return shortestText(double(v));
    } else {
        char buf[32];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
}

// Carriage return counts as blank, so lines ending in CR LF read the same as those ending in LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into line and stay valid only as long as its text does. None is ever empty,
// which lets callers look at a word's first character; a blank line gives an empty vector.
std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            i++;
        std::size_t j = i;
        while (j < line.size() && !isBlank(line[j]))
            j++;
        if (j > i)
            out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool validUtf8(std::string_view s)
{
    uint32_t cp;
    for (std::size_t i = 0, n; i < s.size(); i += n) {
        n = utf8Character(s, i, cp);
        if (n == 0)
            return false;
    }
    return true;
}

// What is wrong with a line before it is split into words; empty when nothing.
std::string notText(std::string_view line)
{
    // Zero is a valid one-byte character in UTF-8, so validUtf8() would let it through; it needs a
    // test of its own.
    if (line.find('\0') != std::string_view::npos)
        return T("нулевой байт: это не текстовый файл");
    if (!validUtf8(line))
        return T("байты не в кодировке UTF-8: это не текстовый файл");
    return "";
}

// The field as a finite number named name; what is wrong with it, or nothing.
std::string readFinite(std::string_view field, const char *name, double &v)
{
    switch (readDecimal(field, v)) {
    case Number::ok:
        return "";
    case Number::notFinite:
        return T("{1} — не конечное число: {2}", {name, quoted(field)});
    case Number::bad:
        break;
    }
    return T("{1} — не десятичное число: {2}", {name, quoted(field)});
}

// Where a centre or an end may lie, as the messages say it.
std::string reach()
{
    return T("x от 0 до {1}, y от {2} до {3}",
             {text(scene::clientWidth), text(scene::stripHeight), text(scene::clientHeight)});
}

std::string repeated(const char *kind, int first)
{
    return T("повторная строка {1} (первая — строка {2})", {kind, text(first)});
}

std::string readCharge(const std::vector<std::string_view> &f, Charge &c)
{
    // Both numbers are parsed before the loop looks at either message; when both are wrong, the
    // one about x is reported.
    for (std::string wrong : {readFinite(f[0], "x", c.x), readFinite(f[1], "y", c.y)}) {
        if (!wrong.empty())
            return wrong;
    }
    long v = 0;
    if (!readInteger(f[2], scene::minValue, scene::maxValue, v))
        return T("значение q должно быть целым числом от {1} до {2}, а не {3}",
                 {text(scene::minValue), text(scene::maxValue), quoted(f[2])});
    // v already lies within minValue..maxValue here; widening that range means checking it against
    // int16_t too.
    c.q = int16_t(v);
    return "";
}

std::string outOfReach(const Charge &c)
{
    if (withinReach(c.x, c.y))
        return "";
    return T("центр ({1}; {2}) вне области, куда можно перетащить заряд: {3}",
             {text(c.x), text(c.y), reach()});
}

// Reads the file line after line and stops at the first fault.
class Reader {
public:
    explicit Reader(SceneRules rules) : rules(rules) {}

    // False, with the error set, when the line is refused.
    bool line(int no, std::string_view t)
    {
        // The raw bytes are checked before the split, so this applies to comment lines as well: a
        // comment with broken UTF-8 refuses the file.
        std::string wrong = notText(t);
        if (wrong.empty()) {
            const std::vector<std::string_view> f = fields(t);
            // A comment has to be a line of its own. In "1 2 3 # x" the mark is just another word,
            // and charge() refuses the line for having five fields. Any first word that is not a
            // keyword also ends up in charge(), so a misspelt keyword is reported as a bad charge
            // line.
            if (!f.empty() && f[0][0] != '#')
                wrong = f[0] == "density" ? density(no, f)
                        : f[0] == "grid"  ? grid(no, f)
                        : f[0] == "tape"  ? tape(no, f)
                        : f[0] == "voltmeter" ? voltmeter(no, f)
                        : f[0] == "sensor"    ? sensor(f)
                                              : charge(f);
        }
        if (!wrong.empty())
            read.error = SceneError{no, wrong};
        return wrong.empty();
    }

    // Call once, after the last line: it moves the collected scene out. A missing charge is
    // reported only if no line was at fault, since a reading that stopped early says nothing about
    // the rest of the file. The scene is cleared on any error so that a caller never sees half of
    // one.
    SceneRead result()
    {
        if (!read.error && rules.needsCharge && read.scene.charges.empty())
            read.error = SceneError{0, T("в файле нет ни одного заряда")};
        if (read.error)
            read.scene = {};
        return std::move(read);
    }

private:
    std::string charge(const std::vector<std::string_view> &f)
    {
        if (f.size() != 3)
            return T("ожидались три числа «x y q», найдено полей: {1}", {text(f.size())});
        // The limit is tested before the charge is appended, so exactly maxCharges lines are
        // accepted and the next one is refused.
        if (read.scene.charges.size() == std::size_t(scene::maxCharges))
            return T("зарядов больше {1}", {text(scene::maxCharges)});
        Charge c;
        std::string wrong = readCharge(f, c);
        // The position is judged only once all three fields have been read, and only for callers
        // that asked for it; without that rule any finite centre is accepted.
        if (wrong.empty() && rules.withinReach)
            wrong = outOfReach(c);
        if (wrong.empty())
            read.scene.charges.push_back(c);
        return wrong;
    }

    std::string density(int no, const std::vector<std::string_view> &f)
    {
        if (f.size() != 2)
            return T("ожидалось «density N», найдено полей: {1}", {text(f.size())});
        // The optional itself records that the line was seen; densityLine only supplies the number
        // for the message.
        if (read.scene.density)
            return repeated("density", densityLine);
        long v = 0;
        if (!readInteger(f[1], 1, scene::maxDensity, v))
            return T("значение density должно быть целым числом от 1 до {1}, а не {2}",
                     {text(scene::maxDensity), quoted(f[1])});
        read.scene.density = int(v);
        densityLine = no;
        return "";
    }

    // A tool's line, "name x1 y1 ..." as form has it: its numbers into v,
    // each pair where a drag can put it, else outside's words, translated,
    // with the point and the area.
    std::string points(const std::vector<std::string_view> &f, std::string_view form,
                       const char *outside, double *v)
    {
        // The form serves as the message's example, the expected field count and the names of the
        // numbers. "tape x1 y1 x2 y2" has five words, so four numbers go to v[0]..v[3], and a
        // fault in the third is reported under the name x2. v must have room for one number fewer
        // than the form has words.
        const std::vector<std::string_view> names = fields(form);
        if (f.size() != names.size())
            return T("ожидалось «{1}», найдено полей: {2}", {std::string(form), text(f.size())});
        for (std::size_t k = 1; k < f.size(); k++) {
            if (std::string wrong = readFinite(f[k], std::string(names[k]).c_str(), v[k - 1]);
                !wrong.empty())
                return wrong;
        }
        // f.size() counts the keyword too, so k + 1 < f.size() visits whole pairs only: k = 0 and
        // 2 for a tape's five fields, k = 0 alone for a sensor's three.
        for (std::size_t k = 0; k + 1 < f.size() && rules.withinReach; k += 2) {
            if (!withinReach(v[k], v[k + 1]))
                return filled(outside, {text(v[k]), text(v[k + 1]), reach()});
        }
        return "";
    }

    std::string tape(int no, const std::vector<std::string_view> &f)
    {
        if (read.scene.tape)
            return repeated("tape", tapeLine);
        double v[4];
        std::string wrong = points(f, "tape x1 y1 x2 y2", T("конец рулетки ({1}; {2}) вне области: {3}"), v);
        if (wrong.empty()) {
            // Stored only when all the numbers passed, because points() may have filled just part
            // of v before it found a fault.
            read.scene.tape = Tape{v[0], v[1], v[2], v[3]};
            tapeLine = no;
        }
        return wrong;
    }

    std::string voltmeter(int no, const std::vector<std::string_view> &f)
    {
        if (read.scene.voltmeter)
            return repeated("voltmeter", voltmeterLine);
        double v[4];
        std::string wrong = points(f, "voltmeter x1 y1 x2 y2",
                                    T("щуп вольтметра ({1}; {2}) вне области: {3}"), v);
        if (wrong.empty()) {
            read.scene.voltmeter = Voltmeter{v[0], v[1], v[2], v[3]};
            voltmeterLine = no;
        }
        return wrong;
    }

    std::string sensor(const std::vector<std::string_view> &f)
    {
        // The limit is reported only for a line with the right number of fields; a malformed line
        // gets the message about its form from points() even when the sensors are full.
        if (f.size() == 3 && read.scene.sensors.size() == std::size_t(scene::maxSensors))
            return T("датчиков больше {1}", {text(scene::maxSensors)});
        double v[2];
        std::string wrong = points(f, "sensor x y", T("датчик ({1}; {2}) вне области: {3}"), v);
        if (wrong.empty())
            read.scene.sensors.push_back({v[0], v[1]});
        return wrong;
    }

    std::string grid(int no, const std::vector<std::string_view> &f)
    {
        if (f.size() != 1)
            return T("ожидалось «grid» без значения, найдено полей: {1}", {text(f.size())});
        if (read.scene.grid)
            return repeated("grid", gridLine);
        read.scene.grid = true;
        gridLine = no;
        return "";
    }

    SceneRules rules;
    // What has been accepted so far, in file order, which for charges is also their slot order.
    SceneRead read;
    // Where each line that may occur once was first seen, for the message about a repeat; 0 until
    // then.
    int densityLine = 0, gridLine = 0, tapeLine = 0, voltmeterLine = 0;
};

} // namespace

// The edges belong to the area. A NaN fails every comparison and so is out of reach.
bool withinReach(double x, double y)
{
    return x >= 0 && x <= scene::clientWidth && y >= scene::stripHeight && y <= scene::clientHeight;
}

SceneRead readScene(std::string_view t, SceneRules rules)
{
    if (t.size() > sceneMaxBytes)
        return {{},
                SceneError{
                    0, T("файл больше {1} МиБ: это не файл сцены", {text(sceneMaxBytes >> 20)})}};
    // Some editors start a UTF-8 file with a byte order mark.
    if (t.starts_with("\xEF\xBB\xBF"))
        t.remove_prefix(3);
    Reader reader(rules);
    int no = 1;
    for (std::size_t at = 0; at < t.size(); no++) {
        // The last line may lack a newline: find() then gives npos, which min() turns into the end
        // of the text. A newline at the very end does not start another, empty line.
        const std::size_t end = std::min(t.find('\n', at), t.size());
        if (!reader.line(no, t.substr(at, end - at)))
            break;
        at = end + 1;
    }
    return reader.result();
}

SceneRead readScene(std::istream &in, SceneRules rules)
{
    std::string t;
    std::array<char, 1 << 16> buf;
    // One byte more than the limit may be read on purpose: the extra byte lets the other overload
    // tell a file that is too big from one of exactly sceneMaxBytes.
    while (t.size() <= sceneMaxBytes && in) {
        in.read(buf.data(), std::streamsize(std::min(buf.size(), sceneMaxBytes + 1 - t.size())));
        // The last read usually comes up short and sets the stream's fail state; gcount() still
        // tells how many bytes arrived, and they must be kept.
        t.append(buf.data(), std::size_t(in.gcount()));
    }
    // Reaching the end also stops the loop, so only bad(), a real input error, is treated as a
    // failure.
    if (in.bad())
        return {{}, SceneError{0, T("файл не удалось прочитать")}};
    return readScene(std::string_view(t), rules);
}

std::string sceneErrorMessage(const SceneError &e)
{
    return e.line > 0 ? T("строка {1}: {2}", {text(e.line), e.text}) : e.text;
}

std::string sceneText(const Scene &s)
{
    // Starts with '#', so the reader skips it.
    std::string t = "# Зарион: по заряду в строке, x y q (центр в твипах и значение)\n";
    if (s.density)
        t += "density " + text(*s.density) + "\n";
    if (s.grid)
        t += "grid\n";
    if (const std::optional<Tape> &p = s.tape)
        t += "tape " + text(p->x1) + " " + text(p->y1) + " " + text(p->x2) + " " + text(p->y2) +
             "\n";
    if (const std::optional<Voltmeter> &p = s.voltmeter)
        t += "voltmeter " + text(p->x1) + " " + text(p->y1) + " " + text(p->x2) + " " +
             text(p->y2) + "\n";
    for (const Sensor &p : s.sensors)
        t += "sensor " + text(p.x) + " " + text(p.y) + "\n";
    // The order of the charges is their slot order when the file is read back, so it must not be
    // changed here.
    for (const Charge &c : s.charges)
        t += text(c.x) + " " + text(c.y) + " " + text(int(c.q)) + "\n";
    return t;
}

void writeScene(std::ostream &out, const Scene &s) { out << sceneText(s); }
