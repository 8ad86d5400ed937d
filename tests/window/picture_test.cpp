/*
 * Checks the SVG picture in two independent ways: parsed element by element and compared with the
 * form's charges and the segments recorded while drawing, and rendered by Qt and sampled by pixel.
 * The parser here understands only what the writer is expected to give, and the comparisons rely
 * on document order, since later elements are painted over earlier ones. The other tests look at
 * the surface the SVG is written from: how it cuts, drops and groups segments by colour, and when
 * it forgets them. SVG coordinates are twips, so dividing by 15 gives a pixel of the rendered
 * image.
 */
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "Pictured.h"

namespace {

QString hex(uint32_t c) // 0x00BBGGRR as SVG writes it
{
    // Qt names colours in lower case, while the picture's are compared in upper case, as in
    // "#C0C0C0".
    return QColor(rgb(c)).name(QColor::HexRgb).toUpper();
}

// What an SVG picture holds, element by element.
struct Svg {
    // Stays empty for well-formed XML; otherwise the other members hold only what was read before
    // the error.
    QString error;
    QString viewBox;
    std::vector<QString> order; // element names after <svg>, in document order
    QString background;
    struct Circle {
        double cx, cy, r;
        QString fill, stroke;
    };
    // In document order, so a later circle lies over an earlier one.
    std::vector<Circle> circles;
    struct Path {
        QString stroke;
        std::vector<std::array<double, 4>> segments;
    };
    std::vector<Path> paths;
    std::vector<QByteArray> images; // the embedded PNG files
};

// The path data the writer gives: M and L, each with two numbers.
std::vector<std::array<double, 4>> segmentsOf(const QString &d)
{
    std::vector<std::array<double, 4>> out;
    // Spaces round the letters let one split separate everything: "M0 0L15 0" becomes M, 0, 0, L,
    // 15, 0. Numbers must be parted by spaces, as a comma would stay inside a part.
    const QStringList parts =
        QString(d).replace('M', " M ").replace('L', " L ").split(' ', Qt::SkipEmptyParts);
    double x = 0, y = 0;
    // Steps by a letter and its two numbers. An incomplete group at the end is left out, which
    // then shows as a missing segment.
    for (qsizetype i = 0; i + 2 < parts.size(); i += 3) {
        const double nx = parts[i + 1].toDouble(), ny = parts[i + 2].toDouble();
        // L draws from the current point and M only moves it, so "M0 0L15 0L15 30" gives two
        // segments, the second from (15, 0) to (15, 30).
        if (parts[i] == "L")
            out.push_back({x, y, nx, ny});
        x = nx, y = ny;
    }
    return out;
}

Svg parse(const QByteArray &text)
{
    Svg svg;
    QXmlStreamReader r(text);
    // The reader also counts as at its end after an error, so malformed text ends the loop and is
    // reported below.
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = r.attributes();
        const QString name = r.name().toString();
        if (name == "svg") {
            svg.viewBox = a.value("viewBox").toString();
            continue;
        }
        // Recorded before the name is examined, so an element of an unexpected kind still shows up
        // in the order.
        svg.order.push_back(name);
        if (name == "rect")
            svg.background = a.value("fill").toString();
        else if (name == "circle")
            svg.circles.push_back({a.value("cx").toDouble(), a.value("cy").toDouble(),
                                   a.value("r").toDouble(), a.value("fill").toString(),
                                   a.value("stroke").toString()});
        else if (name == "path")
            svg.paths.push_back(
                {a.value("stroke").toString(), segmentsOf(a.value("d").toString())});
        else if (name == "image") {
            // Looked up by namespace and not by prefix, so the prefix the writer picks doesn't
            // matter.
            const QString href = a.value("http://www.w3.org/1999/xlink", "href").toString();
            const QString head = "data:image/png;base64,";
            // An image given in another way is not kept, and the test's count of images then
            // fails.
            if (href.startsWith(head))
                svg.images.push_back(QByteArray::fromBase64(href.mid(head.size()).toLatin1()));
        }
    }
    if (r.hasError())
        svg.error = r.errorString();
    return svg;
}

QImage rendered(const QByteArray &svg)
{
    QSvgRenderer r(svg);
    EXPECT_TRUE(r.isValid());
    QImage img(497, 353, QImage::Format_RGB32);
    // White differs from the picture's background, so a background the SVG failed to paint would
    // show.
    img.fill(Qt::white);
    QPainter p(&img);
    // Fits the view box to the whole image: 7455 by 5295 units on 497 by 353 pixels, 15 units to a
    // pixel.
    r.render(&p);
    return img;
}

// The circles in stacking order, each the charge's own.
void expectTheChargesCircles(const Svg &svg, Pictured &w)
{
    const Form1 &f = w.form();
    // Numbers of the visible circles, in the surface's stacking order; the nth circle element must
    // belong to the nth of them.
    std::vector<int> shown;
    for (int i : w.area().stacking())
        if (w.area().circle(i).visible)
            shown.push_back(i);
    const QString outline = QColor(w.area().outlineColour()).name(QColor::HexRgb).toUpper();
    // The counts must agree before the loop indexes both lists. A failure here leaves only this
    // helper, so the caller wraps the call to stop as well.
    ASSERT_EQ(svg.circles.size(), shown.size());
    for (std::size_t n = 0; n < shown.size(); n++) {
        const int i = shown[n];
        EXPECT_NEAR(svg.circles[n].cx, f.xq[i], 0.01) << i;
        EXPECT_NEAR(svg.circles[n].cy, f.yq[i], 0.01) << i;
        EXPECT_DOUBLE_EQ(svg.circles[n].r, 100) << i;
        EXPECT_EQ(svg.circles[n].fill, hex(qcolor(f.q[i]))) << i;
        EXPECT_EQ(svg.circles[n].stroke, outline) << i;
    }
}

// Every segment drawn, in order, in black.
void expectEverySegmentInBlack(const Svg &svg, const Probe &w)
{
    // Segments of all paths joined in document order, so it makes no difference how many paths the
    // writer spreads them over.
    std::vector<std::array<double, 4>> drawn;
    for (const Svg::Path &p : svg.paths) {
        EXPECT_EQ(p.stroke, "#000000");
        drawn.insert(drawn.end(), p.segments.begin(), p.segments.end());
    }
    // Holds only when no line was cut or dropped at the area's edge, because the recorded segments
    // are the lines as drawn.
    ASSERT_EQ(drawn.size(), w.segments.size());
    for (std::size_t i = 0; i < drawn.size(); i++) {
        const Probe::Segment &s = w.segments[i];
        const double want[4] = {s.x1, s.y1, s.x2, s.y2};
        for (int k = 0; k < 4; k++)
            ASSERT_NEAR(drawn[i][k], want[k], 0.01) << "segment " << i;
    }
}

// Rendered, it shows each circle in its colour and a line at the middle
// of every segment.
void expectCirclesAndLinesRendered(const QByteArray &text, Pictured &w)
{
    const Form1 &f = w.form();
    const QImage img = rendered(text);
    // Charges are numbered from 1.
    for (int i = 1; i <= f.nq; i++)
        EXPECT_EQ(img.pixel(int(f.xq[i] / 15), int(f.yq[i] / 15)), rgb(qcolor(f.q[i]))) << i;
    int dark = 0;
    for (const Probe::Segment &s : w.segments) {
        // The middle is (x1 + x2) / 2 twips, and dividing by 15 as well makes 30. The search takes
        // in the pixels around it, since smoothing and rounding may put the line one pixel away,
        // and is kept within columns 0 to 496 and rows 0 to 352.
        const int x = int((s.x1 + s.x2) / 30), y = int((s.y1 + s.y2) / 30);
        bool near = false;
        for (int v = std::max(y - 1, 0); v <= std::min(y + 1, 352); v++)
            for (int u = std::max(x - 1, 0); u <= std::min(x + 1, 496); u++)
                near = near || qGray(img.pixel(u, v)) < qGray(bgPixel) - 48;
        // Adds 1 for a segment with a pixel clearly darker than the background near its middle.
        dark += near;
    }
    EXPECT_EQ(dark, int(w.segments.size()));
}

} // namespace

TEST(Picture, SvgHoldsTheBackgroundTheCirclesAndEverySegmentOfABuild)
{
    Pictured w;
    w.start();
    // Placed so that every line stays on the area, which cuts those that
    // reach past it.
    w.script = {0.3f, 0.3f, 0.7f, 0.6f};
    click(w, "addqm");
    click(w, "addq");
    click(w, "go");
    const Form1 &f = w.form();
    // The one charge at the start and the two added.
    ASSERT_EQ(f.nq, 3);
    ASSERT_GT(w.segments.size(), 200u);

    const QByteArray text = svgOf(w.area());
    const Svg svg = parse(text);
    ASSERT_EQ(svg.error, QString());
    EXPECT_EQ(svg.viewBox, "0 0 7455 5295");
    ASSERT_FALSE(svg.order.empty());
    EXPECT_EQ(svg.order.front(), "rect");
    EXPECT_EQ(svg.background, "#C0C0C0");
    ASSERT_NO_FATAL_FAILURE(expectTheChargesCircles(svg, w));
    ASSERT_NO_FATAL_FAILURE(expectEverySegmentInBlack(svg, w));
    expectCirclesAndLinesRendered(text, w);
}

TEST(Picture, TheSurfaceKeepsTheSegmentsAsTheAreaShowsThemUntilAClear)
{
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    // Quarters and halves are exact in a float, so this uncut segment can be compared for
    // equality.
    s.line(100.25, 400.5, 116.25, 410.5, scene::black);
    s.line(-1000, 1000, 1000, 1000, scene::black);        // cut at the left edge
    s.line(7000, 5000, 9000, 5000, 0x00008000);           // cut at the right edge
    s.line(std::nan(""), 1000, 2000, 2000, scene::black); // never on the area
    s.line(-50, -50, -10, -10, scene::black);             // off the area
    s.line(200, 300, 250, 300, 0x00008000);
    const std::vector<Surface::Segment> &segs = s.segments();
    // Of the six lines, the one with a NaN end and the one wholly off the area leave nothing
    // behind.
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_EQ(segs[0].x1, 100.25f);
    EXPECT_EQ(segs[0].y2, 410.5f);
    EXPECT_NEAR(segs[1].x1, 0, 1e-3);
    EXPECT_NEAR(segs[1].x2, 1000, 1e-3);
    EXPECT_NEAR(segs[2].x1, 7000, 1e-3);
    // The cut end must lie within the last twip before the right edge at 497 * 15 = 7455.
    EXPECT_LE(segs[2].x2, 7455);
    EXPECT_GT(segs[2].x2, 7454);
    // One run for each change of colour.
    ASSERT_EQ(s.runs().size(), 2u);
    // A run starts at the index of its first segment: black holds 0 and 1, green 2 and 3. The two
    // dropped black lines came between the green ones and yet started no run.
    EXPECT_EQ(s.runs()[0].from, 0u);
    EXPECT_EQ(s.runs()[0].colour, scene::black);
    EXPECT_EQ(s.runs()[1].from, 2u);
    EXPECT_EQ(s.runs()[1].colour, 0x00008000u);

    s.clear();
    EXPECT_TRUE(s.segments().empty());
    EXPECT_TRUE(s.runs().empty());
    s.line(100, 400, 116, 410, scene::black);
    EXPECT_EQ(s.segments().size(), 1u);
    EXPECT_EQ(s.runs().size(), 1u);
}

TEST(Picture, EachBuildAndClearStartsTheKeptSegmentsAfresh)
{
    Pictured w;
    w.start();
    click(w, "go");
    // Taken after a single build, as the count that the second build must give again instead of
    // doubling it.
    const std::size_t one = w.segments.size();
    ASSERT_EQ(w.area().segments().size(), one);
    click(w, "go");
    EXPECT_EQ(w.area().segments().size(), one) << "a build clears first";
    click(w, "clear");
    EXPECT_TRUE(w.area().segments().empty());
    // With no segments the writer gives no path element at all, not an empty one.
    EXPECT_EQ(parse(svgOf(w.area())).paths.size(), 0u);
}
TEST(Picture, TheBackdropIsInThePngAndEmbeddedInTheSvg)
{
    Surface s(QSize(497, 353), 1.0, scene::background, blackPixel, redCircle);
    s.paintBackdrop([](QImage &b) { b.fill(qRgb(200, 100, 100)); });
    s.line(0, 600, 7455, 600, scene::black);
    EXPECT_EQ(pictureImage(s).pixel(5, 5), qRgb(200, 100, 100));

    const QByteArray text = svgOf(s);
    const Svg svg = parse(text);
    ASSERT_EQ(svg.error, QString());
    EXPECT_EQ(svg.order, (std::vector<QString>{"rect", "image", "circle", "path"}))
        << "over the background, under the circles and the lines";
    ASSERT_EQ(svg.images.size(), 1u);
    // The embedded image is the backdrop alone, without the circle and the line, which have their
    // own elements. It is converted because a decoded PNG may have another pixel format.
    EXPECT_EQ(QImage::fromData(svg.images[0], "PNG").convertToFormat(QImage::Format_RGB32),
              s.backdrop());
    const QImage img = rendered(text);
    EXPECT_EQ(img.pixel(5, 5), qRgb(200, 100, 100));
    EXPECT_EQ(img.pixel(207, 140), redPixel);
}
