/*
 * Runs the tool from the command line to the exit code: runTraceTool fills a ToolJob through
 * readOptions and readCharges, then printJob traces the job's charges. Small functions split and
 * check the input, and the two readers compose the message for the user. Output goes through a
 * Writer, shared by reference with the sinks that print segments, and reaches the stream when the
 * buffer fills or the Writer is destroyed.
 */
#include "tool/TraceTool.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <vector>

#include "charges/ChargeTable.h"
#include "tracer/Tracer.h"

namespace {

// The fixed quantities of the program's scene.
constexpr double R = 100;
constexpr double dl = 16;
// Also written out in the message for --lmax, which has to change with it.
constexpr int lmaxTop = 512000;
// The SVG's viewBox and background rectangle repeat these as text, so both places have to agree.
constexpr double clientW = 7455, clientH = 5295;

// With '\r' counted as blank, lines ending in CR LF read like those ending in LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits at runs of blanks, so no field is empty: "  10  20 " gives "10" and "20", and a blank
// line gives none. readCharges relies on this when it looks at a field's first character.
std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> out;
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

// The forms are checked by hand: std::regex recurses once per character, and a
// number some ten thousand digits long overflowed the stack.
std::size_t digitsAt(const std::string &t, std::size_t i)
{
    std::size_t j = i;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9')
        j++;
    return j - i;
}

std::size_t signAt(const std::string &t, std::size_t i)
{
    return i < t.size() && (t[i] == '+' || t[i] == '-') ? 1 : 0;
}

// [+-]?[0-9]+
bool integerForm(const std::string &t)
{
    const std::size_t i = signAt(t, 0);
    const std::size_t n = digitsAt(t, i);
    // The digits have to reach the end: "+12" has i = 1, n = 2 and size 3 and passes, "12a" stops
    // at 2 and fails, and a lone sign fails because n is 0.
    return n > 0 && i + n == t.size();
}

// [+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?
bool decimalForm(const std::string &t)
{
    // For "-1.5e3" i goes to 1 past the sign, 2 past the whole part, 4 past the fraction, 5 past
    // the e and 6, the size, past the exponent.
    std::size_t i = signAt(t, 0);
    const std::size_t whole = digitsAt(t, i);
    i += whole;
    std::size_t fraction = 0;
    if (i < t.size() && t[i] == '.') {
        fraction = digitsAt(t, i + 1);
        i += 1 + fraction;
    }
    // Digits may be missing on one side of the point but not on both: "5." and ".5" pass, "." does
    // not.
    if (whole == 0 && fraction == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        i += 1 + signAt(t, i + 1);
        const std::size_t exponent = digitsAt(t, i);
        if (exponent == 0)
            return false;
        i += exponent;
    }
    return i == t.size();
}

enum class Number { ok, notFinite, bad };

// A number written in decimal; "inf", "nan" and one too big for a double are
// numbers but not finite ones.
Number decimal(const std::string &t, double &v)
{
    char *end = nullptr;
    v = std::strtod(t.c_str(), &end);
    const bool whole = !t.empty() && end == t.c_str() + t.size();
    // Has to come before the form is checked, as decimalForm refuses "inf" and "nan" and would
    // make them bad. "1e999" overflows to infinity and ends here too.
    if (whole && !std::isfinite(v))
        return Number::notFinite;
    // strtod also takes leading blanks and hexadecimal such as "0x10"; decimalForm keeps these
    // out.
    return whole && decimalForm(t) ? Number::ok : Number::bad;
}

bool integer(const std::string &t, long lo, long hi, long &v)
{
    if (!integerForm(t))
        return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for one of this call.
    errno = 0;
    v = std::strtol(t.c_str(), nullptr, 10);
    return errno == 0 && v >= lo && v <= hi;
}

std::string quoted(const std::string &t) { return "'" + t + "'"; }

// Formats doubles the way printf's %.<digits>g does, without its cost.
class Writer {
public:
    explicit Writer(std::ostream &out) : out(out) {}
    // printJob's Writer hands over its last part here, before runTraceTool flushes the stream and
    // tests it.
    ~Writer() { flush(); }
    void text(const char *s)
    {
        while (*s)
            put(*s++);
    }
    void number(double v, int digits)
    {
        // 17 significant digits take at most 24 characters, so after this to_chars has enough room
        // and its error code is not needed.
        room(32);
        n = std::size_t(
            std::to_chars(buf + n, buf + sizeof buf, v, std::chars_format::general, digits).ptr -
            buf);
    }
    void integer(long v)
    {
        room(24);
        n = std::size_t(std::to_chars(buf + n, buf + sizeof buf, v).ptr - buf);
    }
    void put(char c)
    {
        room(1);
        buf[n++] = c;
    }
    void flush()
    {
        out.write(buf, std::streamsize(n));
        n = 0;
    }

private:
    void room(std::size_t k)
    {
        // Empties the buffer when k more characters would not fit; k itself must not exceed its
        // 65536.
        if (n + k > sizeof buf)
            flush();
    }
    std::ostream &out;
    char buf[1 << 16];
    std::size_t n = 0;
};

// One line of text for each segment: its line's slot and its end points, to
// the last bit.
class SegmentLines : public SegmentSink {
public:
    explicit SegmentLines(Writer &w) : w(w) {}
    void line(int itec) override { s = itec; }
    void segment(double x1, double y1, double x2, double y2) override
    {
        w.integer(s);
        for (double v : {x1, y1, x2, y2}) {
            w.put(' ');
            w.number(v, 17);
        }
        w.put('\n');
    }

private:
    Writer &w;
    int s = 0;
};

class Count : public SegmentSink {
public:
    long n = 0;
    void segment(double, double, double, double) override { n++; }
};

// Each line as one path; a segment that does not start where the last one
// ended (a gap under the strip) starts a new piece of it. A picture needs no
// more than 7 digits.
class SvgPaths : public SegmentSink {
public:
    explicit SvgPaths(Writer &w) : w(w) {}
    ~SvgPaths() { end(); }
    // Closes the previous path and opens none, so a line without segments leaves no empty element.
    void line(int) override { end(); }
    void segment(double x1, double y1, double x2, double y2) override
    {
        // Segments 0 0 to 16 0, 16 0 to 32 0 and 48 0 to 64 0 become M0 0L16 0L32 0M48 0L64 0.
        if (!open) {
            w.text("<path fill=\"none\" stroke=\"#000000\" stroke-width=\"15\" d=\"");
            open = true;
        } else if (x1 == px && y1 == py) {
            point('L', x2, y2);
            px = x2, py = y2;
            return;
        }
        point('M', x1, y1);
        point('L', x2, y2);
        px = x2, py = y2;
    }

private:
    void point(char c, double x, double y)
    {
        w.put(c);
        w.number(x, 7);
        w.put(' ');
        w.number(y, 7);
    }
    void end()
    {
        if (open)
            w.text("\"/>\n");
        open = false;
    }
    Writer &w;
    bool open = false;
    // The end of the last segment written, compared only while open is true.
    double px = 0, py = 0;
};

void colour(Writer &w, uint32_t c)
{
    static const char hex[] = "0123456789ABCDEF";
    w.put('#');
    // The high half of a byte is written first, so 0x00006400 gives #006400 and 0x000000FF gives
    // #FF0000.
    for (int shift : {0, 8, 16}) { // 0x00BBGGRR: red in the low byte
        w.put(hex[(c >> (shift + 4)) & 15]);
        w.put(hex[(c >> shift) & 15]);
    }
}

} // namespace

bool readOptions(int argc, const char *const *argv, ToolJob &job, std::string &error)
{
    bool count = false, svg = false;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i], value;
        bool hasValue = false;
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            value = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
            hasValue = true;
        }
        const bool takesValue = arg == "--lmax" || arg == "--strip";
        if (arg == "--count" || arg == "--svg") {
            if (hasValue) {
                error = "option " + arg + " takes no value";
                return false;
            }
            (arg == "--count" ? count : svg) = true;
            if (count && svg) {
                error = "option " + arg + ": --count and --svg exclude each other";
                return false;
            }
            continue;
        }
        // Past this point arg is --lmax or --strip. File names are refused here as well, since the
        // charges come from the input stream.
        if (!takesValue) {
            error = arg.rfind("-", 0) == 0 ? "unknown option " + quoted(arg)
                                           : "unexpected argument " + quoted(arg);
            return false;
        }
        if (!hasValue) {
            if (i + 1 == argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            // Taken whatever it looks like, so --strip -5 works.
            value = argv[++i];
        }
        if (arg == "--lmax") {
            long v = 0;
            if (!integer(value, 1, lmaxTop, v)) {
                error = "option --lmax: expected an integer from 1 to 512000, got " + quoted(value);
                return false;
            }
            job.lmax = int32_t(v);
        } else if (decimal(value, job.strip) != Number::ok) {
            error = "option --strip: expected a finite decimal number, got " + quoted(value);
            return false;
        }
    }
    job.print = count ? ToolJob::Print::count
                : svg ? ToolJob::Print::svg
                      : ToolJob::Print::segments;
    return true;
}

bool readCharges(std::istream &in, ToolJob &job, std::string &error)
{
    std::string text;
    // Skipped lines are counted too, so the number in a message is the line's place in the input.
    for (int no = 1; std::getline(in, text); no++) {
        const std::vector<std::string> f = fields(text);
        if (f.empty() || f[0][0] == '#')
            continue;
        const std::string at = "line " + std::to_string(no) + ": ";
        if (f.size() != 3) {
            error = at + "expected x y q, found " + std::to_string(f.size()) + " fields";
            return false;
        }
        // Tested before a slot is chosen, so s stays at most maxCharges.
        if (job.nq == maxCharges) {
            error = at + "more than 50 charges";
            return false;
        }
        // Charges fill the slots from 1 up. nq is raised at the end, so a line that fails adds no
        // charge, though its slot may be partly written.
        const int s = job.nq + 1;
        const char *const names[] = {"x", "y"};
        double *const places[] = {&job.xq[s], &job.yq[s]};
        for (int k = 0; k < 2; k++) {
            switch (decimal(f[k], *places[k])) {
            case Number::ok:
                break;
            case Number::notFinite:
                error = at + names[k] + " is not finite: " + quoted(f[k]);
                return false;
            case Number::bad:
                error = at + names[k] + " is not a decimal number: " + quoted(f[k]);
                return false;
            }
        }
        long v = 0;
        if (!integer(f[2], -50, 50, v)) {
            error = at + "q must be an integer from -50 to 50, got " + quoted(f[2]);
            return false;
        }
        job.q[s] = int16_t(v);
        job.nq = s;
    }
    return true;
}

void printJob(const ToolJob &job, std::ostream &out)
{
    // The values are matched to the members by position; R and dl are both double, so a swap would
    // compile unnoticed.
    const TraceScene sc{job.xq, job.yq, job.q, job.nq, R, dl, job.lmax, job.strip};
    Writer w(out);
    switch (job.print) {
    case ToolJob::Print::segments: {
        SegmentLines lines(w);
        traceLines(sc, lines);
        break;
    }
    case ToolJob::Print::count: {
        Count c;
        traceLines(sc, c);
        w.text("segments ");
        w.integer(c.n);
        w.put('\n');
        break;
    }
    case ToolJob::Print::svg: {
        w.text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"");
        // 1440 twips to the inch, 25.4 mm to the inch.
        w.number(clientW * 25.4 / 1440, 6);
        w.text("mm\" height=\"");
        // 7455 twips make 131.498 mm and 5295 make 93.3979. The viewBox stays in twips, so the
        // coordinates that follow are written unconverted.
        w.number(clientH * 25.4 / 1440, 6);
        w.text("mm\" viewBox=\"0 0 7455 5295\">\n"
               "<rect width=\"7455\" height=\"5295\" fill=\"#C0C0C0\"/>\n");
        for (int s = 1; s <= job.nq; s++) {
            w.text("<circle cx=\"");
            w.number(job.xq[s], 17);
            w.text("\" cy=\"");
            w.number(job.yq[s], 17);
            w.text("\" r=\"100\" fill=\"");
            colour(w, qcolor(job.q[s]));
            w.text("\" stroke=\"#000000\" stroke-width=\"15\"/>\n");
        }
        {
            // The inner block destroys paths, and so closes the last path, before the closing svg
            // tag is written.
            SvgPaths paths(w);
            traceLines(sc, paths);
        }
        w.text("</svg>\n");
        break;
    }
    }
}

int runTraceTool(int argc, const char *const *argv, std::istream &in, std::ostream &out,
                 std::ostream &err)
{
    ToolJob job;
    std::string error;
    // Everything is read and checked before the first byte of output, so bad
    // input leaves stdout empty.
    if (!readOptions(argc, argv, job, error) || !readCharges(in, job, error)) {
        err << "zarion-trace: " << error << '\n';
        return 2;
    }
    printJob(job, out);
    // Pushes out what the stream still holds, so that a failed write shows in the test that
    // follows.
    out.flush();
    if (!out) {
        err << "zarion-trace: cannot write the output\n";
        return 1;
    }
    return 0;
}
