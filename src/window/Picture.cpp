#include "window/Picture.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string_view>

#include "RasterSvg.h"
#include "window/Surface.h"
#include "window/Translation.h"

namespace {

// A stream onto a Qt device, so that the SVG of a long build goes to its file
// a chunk at a time instead of being held whole. A device that fails a write
// fails the stream, and the stream writes nothing more.
class DeviceStream : public std::streambuf {
public:
    explicit DeviceStream(QIODevice &dev) : dev(dev) { setp(buf, buf + sizeof buf); }
    ~DeviceStream() override { sync(); }

protected:
    int_type overflow(int_type c) override
    {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override
    {
        const qint64 n = pptr() - pbase();
        setp(buf, buf + sizeof buf);
        return n == 0 || dev.write(buf, n) == n ? 0 : -1;
    }

private:
    QIODevice &dev;
    char buf[1 << 16];
};

bool writeSvg(QIODevice &dev, const Surface &s)
{
    DeviceStream sb(dev);
    std::ostream out(&sb);
    writeSvgPicture(out, s);
    out.flush();
    return bool(out);
}

QByteArray pngBytes(const QImage &image)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return b.data();
}

void writeSvgNaming(std::ostream &out, const Surface &s, std::string_view labelFonts)
{
    const QImage b = s.backdrop();
    const QByteArray png = b.isNull() ? QByteArray() : pngBytes(b);
    writeRasterSvg(out, s.raster(), std::string_view(png.constData(), std::size_t(png.size())),
                   labelFonts);
}

// The picture as Qt's SVG renderer is to draw it. The renderer takes a list
// of font families for one family's name, which no font has, and would set
// the labels in its fallback, wider than their plates: it is given the
// raster's font alone.
QByteArray svgBytesForQt(const Surface &s)
{
    std::ostringstream out;
    writeSvgNaming(out, s, "Liberation Sans");
    return QByteArray::fromStdString(out.str());
}

QString notSaved(const QString &path, const QString &why)
{
    return qT("Рисунок {1} не сохранён: {2}.",
              {qT("«{1}»", {QDir::toNativeSeparators(path)}), why});
}

} // namespace

QImage pictureImage(const Surface &s)
{
    // A copy: the next segment goes to fresh memory, not into the picture.
    QImage png = s.image();
    png.setDevicePixelRatio(s.ratio());
    return png;
}

void writeSvgPicture(std::ostream &out, const Surface &s) { writeSvgNaming(out, s, svgLabelFonts); }

bool savePicture(const Surface &s, const QString &path, QString &error)
{
    const QFileInfo info(path);
    const QString kind = info.suffix().toLower();
    if (kind != QLatin1String("png") && kind != QLatin1String("svg")) {
        error = notSaved(path, qT("имя файла должно оканчиваться на .png или .svg"));
        return false;
    }
    // The two usual mistakes get their own words; anything else the file
    // system refuses is one of rights or room.
    if (info.isDir()) {
        error = notSaved(path, qT("это папка"));
        return false;
    }
    if (!info.absoluteDir().exists()) {
        error = notSaved(path, qT("папки {1} нет",
                                  {qT("«{1}»", {QDir::toNativeSeparators(info.absolutePath())})}));
        return false;
    }
    // Written beside the old file and put in its place only when whole.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written)
        written =
            kind == QLatin1String("png") ? pictureImage(s).save(&file, "PNG") : writeSvg(file, s);
    // A short write at the last flush leaves no error for commit() to see:
    // the old file would give way to a cut one.
    if (written && file.flush() && file.error() == QFileDevice::NoError && file.commit())
        return true;
    file.cancelWriting();
    error = notSaved(path, qT("файл не удалось записать (нет права на запись или места на диске)"));
    return false;
}

void copyPicture(const Surface &s) { QGuiApplication::clipboard()->setImage(pictureImage(s)); }

void printPicture(const Surface &s, QPaintDevice &printer)
{
    QSvgRenderer svg(svgBytesForQt(s));
    QPainter p;
    if (!p.begin(&printer))
        return;
    // As large as the page allows, across its top.
    const QRect page = p.viewport();
    QSizeF size = svg.viewBoxF().size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    svg.render(&p, QRectF(page.x() + (page.width() - size.width()) / 2, page.y(), size.width(),
                          size.height()));
}

void printPictureWithDialog(const Surface &s, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // The area is wider than high, as a sheet lying on its side.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(qT("Печать рисунка"));
    if (dialog.exec() == QDialog::Accepted)
        printPicture(s, printer);
}
