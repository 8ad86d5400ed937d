#pragma once

#include <QImage>
#include <QString>
#include <iosfwd>

class QPaintDevice;
class QWidget;
class Surface;

// The picture of the client area as the canvas holds it: the background, the
// circles in stacking order and every segment drawn since the last clear.

// The raster as shown, at the window's device pixel ratio: 497 x 353 at 1.
QImage pictureImage(const Surface &s);
// The same picture as SVG, in twips, so that it prints sharp at any size.
void writeSvgPicture(std::ostream &out, const Surface &s);
// PNG or SVG by the name's extension (any other is refused); false with a
// Russian message naming the file when it cannot be written. The old file
// stays as it was when the save fails.
bool savePicture(const Surface &s, const QString &path, QString &error);
// The PNG on the clipboard.
void copyPicture(const Surface &s);
// The picture fitted to the printer's page, or any device's, as vectors.
void printPicture(const Surface &s, QPaintDevice &printer);
// Qt's print dialog (printing to PDF works there), then printPicture.
void printPictureWithDialog(const Surface &s, QWidget *parent);
