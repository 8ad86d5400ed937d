/*
 * Writes a request or an answer into one run of bytes and reads it back. The bytes hold no field
 * names or types, so the reading functions must take the fields in the order and widths in which
 * the writing ones put them; a field added on one side needs the same place on the other. Lists of
 * varying length carry their count in front. Reader remembers the first failure, so the fields are
 * read straight through and the result is judged once, at the end.
 */
#include "headless/Wire.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace {

// Values go out as they lie in memory, in the machine's own byte order, with no alignment between
// them.
struct Writer {
    std::vector<uint8_t> out;

    template <class T> void put(const T &v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto *b = reinterpret_cast<const uint8_t *>(&v);
        out.insert(out.end(), b, b + sizeof v);
    }
    template <class T> void many(const T *p, std::size_t n)
    {
        put(uint32_t(n));
        const auto *b = reinterpret_cast<const uint8_t *>(p);
        out.insert(out.end(), b, b + n * sizeof *p);
    }
};

// The view shrinks from the front as values are taken, so the bytes must outlive it. After the
// first short read get() gives zeros, many() gives empty vectors, and nothing more is consumed.
struct Reader {
    std::string_view in;
    bool ok = true;

    // Nothing more once a read has failed.
    template <class T> T get()
    {
        static_assert(!std::is_same_v<T, bool>, "a byte that is not 0 or 1 is no bool: flag()");
        T v{};
        if (!ok || in.size() < sizeof v) {
            ok = false;
            return v;
        }
        std::memcpy(&v, in.data(), sizeof v);
        in.remove_prefix(sizeof v);
        return v;
    }
    bool flag() { return get<uint8_t>() != 0; }
    template <class T> std::vector<T> many()
    {
        const std::size_t n = get<uint32_t>();
        // Dividing what is left avoids a product that could overflow, and doing it before the
        // allocation keeps a false count from reserving memory. With 10 bytes left and 4-byte
        // elements, 10 / 4 gives 2, so a count of 3 fails.
        if (!ok || in.size() / sizeof(T) < n) {
            ok = false;
            return {};
        }
        std::vector<T> v(n);
        if (n) // an empty vector's data may be null
            std::memcpy(v.data(), in.data(), n * sizeof(T));
        in.remove_prefix(n * sizeof(T));
        return v;
    }
};

// Field by field, so that the same charges give the same bytes: a charge's
// padding holds whatever the memory did.
void putCharges(Writer &w, const std::vector<Charge> &c)
{
    w.put(uint32_t(c.size()));
    for (const Charge &k : c) {
        w.put(k.x);
        w.put(k.y);
        w.put(k.q);
    }
}

std::vector<Charge> getCharges(Reader &in)
{
    const std::size_t n = in.get<uint32_t>();
    std::vector<Charge> c;
    // One charge takes 18 bytes: two doubles and an int16_t. With a count of 3 and 40 bytes left,
    // two charges are read, the loop stops at 4 bytes, and the 2 against 3 below clears ok.
    for (std::size_t i = 0; i < n && in.ok && in.in.size() >= 18; i++) {
        Charge k;
        k.x = in.get<double>();
        k.y = in.get<double>();
        k.q = in.get<int16_t>();
        c.push_back(k);
    }
    in.ok = in.ok && c.size() == n;
    return c;
}

void putLabels(Writer &w, const std::vector<Label> &labels)
{
    w.put(uint32_t(labels.size()));
    for (const Label &l : labels) {
        w.put(l.x);
        w.put(l.y);
        w.put(l.colour);
        w.many(l.text.data(), l.text.size());
    }
}

std::vector<Label> getLabels(Reader &in)
{
    const uint32_t n = in.get<uint32_t>();
    std::vector<Label> labels;
    for (uint32_t i = 0; i < n && in.ok; i++) {
        Label l;
        l.x = in.get<double>();
        l.y = in.get<double>();
        l.colour = in.get<uint32_t>();
        const std::vector<char> text = in.many<char>();
        l.text.assign(text.begin(), text.end());
        labels.push_back(std::move(l));
    }
    return labels;
}

void putMarks(Writer &w, const std::vector<Marks> &marks)
{
    w.put(uint32_t(marks.size()));
    for (const Marks &m : marks) {
        w.put(m.colour);
        w.many(m.lines.data(), m.lines.size());
        putLabels(w, m.labels);
    }
}

std::vector<Marks> getMarks(Reader &in)
{
    const uint32_t n = in.get<uint32_t>();
    std::vector<Marks> marks;
    for (uint32_t i = 0; i < n && in.ok; i++) {
        Marks m;
        m.colour = in.get<uint32_t>();
        m.lines = in.many<Marks::Line>();
        m.labels = getLabels(in);
        marks.push_back(std::move(m));
    }
    return marks;
}

} // namespace

std::vector<uint8_t> requestBytes(const PictureRequest &r)
{
    Writer w;
    putCharges(w, r.charges.charges);
    w.put(r.H);
    w.put(r.lmax);
    const PictureOptions &o = r.options;
    for (const bool b : {o.precise, o.fieldLines, o.map, o.family, o.arrows})
        w.put(uint8_t(b));
    w.put(r.size);
    w.put(r.ratio);
    w.put(r.lineWidth);
    w.put(uint8_t(r.grid));
    putMarks(w, r.marks);
    return std::move(w.out);
}

std::optional<PictureRequest> readRequest(std::string_view bytes)
{
    Reader in{bytes};
    PictureRequest r;
    r.charges.charges = getCharges(in);
    r.H = in.get<double>();
    r.lmax = in.get<int32_t>();
    PictureOptions &o = r.options;
    for (bool *b : {&o.precise, &o.fieldLines, &o.map, &o.family, &o.arrows})
        *b = in.flag();
    r.size = in.get<PixelSize>();
    r.ratio = in.get<double>();
    r.lineWidth = in.get<int>();
    r.grid = in.flag();
    r.marks = getMarks(in);
    // Bytes left over are refused just as missing ones are. The ratio's test is negated as a whole
    // so that a NaN, which fails both comparisons, is refused too.
    if (!in.ok || !in.in.empty() || !fits(r.charges) || !(r.ratio > 0 && r.ratio <= 16) ||
        r.size.width < 1 || r.size.height < 1 || r.size.width > 8192 || r.size.height > 8192)
        return std::nullopt;
    return r;
}

std::vector<uint8_t> answerBytes(const PictureAnswer &a)
{
    Writer w;
    w.put(a.size);
    w.put(a.ratio);
    w.many(a.pixels.data(), a.pixels.size());
    std::vector<SegmentChains::Point> points;
    // The points come in runs, joined here so that one count covers them all.
    a.kept.eachPoint([&](const SegmentChains::Point *p, std::size_t n) {
        points.insert(points.end(), p, p + n);
    });
    w.many(points.data(), points.size());
    putLabels(w, a.labels);
    w.put(a.backdrop.width);
    w.put(a.backdrop.height);
    w.many(a.backdrop.pixels.data(), a.backdrop.pixels.size());
    // The flag tells absent map charges from an empty list, since both write a count of 0.
    w.put(uint8_t(bool(a.mapCharges)));
    putCharges(w, a.mapCharges ? *a.mapCharges : std::vector<Charge>());
    w.put(a.mapScene.R);
    w.put(a.mapScene.dl);
    w.put(a.mapScene.lmax);
    w.put(a.mapScene.H);
    w.put(uint8_t(a.grid));
    putMarks(w, a.marks);
    // No count goes ahead: the reader fills as many circles as a new PictureAnswer holds. The tag
    // is left out.
    for (const Raster::Circle &c : a.circles) {
        w.put(uint8_t(c.exists));
        w.put(uint8_t(c.visible));
        w.put(c.left);
        w.put(c.top);
        w.put(c.width);
        w.put(c.height);
        w.put(c.fill);
    }
    w.many(a.order.data(), a.order.size());
    return std::move(w.out);
}

std::optional<PictureAnswer> readAnswer(std::string_view bytes)
{
    Reader in{bytes};
    PictureAnswer a;
    a.size = in.get<PixelSize>();
    a.ratio = in.get<double>();
    a.pixels = in.many<uint32_t>();
    const std::vector<SegmentChains::Point> points = in.many<SegmentChains::Point>();
    a.kept.assign(points.data(), points.size());
    a.labels = getLabels(in);
    a.backdrop.width = in.get<int>();
    a.backdrop.height = in.get<int>();
    a.backdrop.pixels = in.many<uint32_t>();
    const bool mapped = in.flag();
    std::vector<Charge> mapCharges = getCharges(in);
    if (mapped)
        a.mapCharges = std::move(mapCharges);
    a.mapScene.R = in.get<double>();
    a.mapScene.dl = in.get<double>();
    a.mapScene.lmax = in.get<int32_t>();
    a.mapScene.H = in.get<double>();
    // An address means nothing to the other side, so c is not sent but pointed at this answer's
    // own charges, once they have been moved into place.
    if (a.mapCharges) {
        a.mapScene.c = a.mapCharges->data();
        a.mapScene.n = int(a.mapCharges->size());
    }
    a.grid = in.flag();
    a.marks = getMarks(in);
    for (Raster::Circle &c : a.circles) {
        c.exists = in.flag();
        c.visible = in.flag();
        c.left = in.get<float>();
        c.top = in.get<float>();
        c.width = in.get<float>();
        c.height = in.get<float>();
        c.fill = in.get<uint32_t>();
    }
    a.order = in.many<int>();
    // The pixels must fill the backdrop's box: 3 by 2 needs 6. A negative height counts as 0,
    // before the cast could make it huge.
    const bool sized = a.backdrop.pixels.size() ==
                       std::size_t(a.backdrop.width) * std::size_t(std::max(a.backdrop.height, 0));
    if (!in.ok || !in.in.empty() || !sized)
        return std::nullopt;
    return a;
}
