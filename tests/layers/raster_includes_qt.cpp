// Qt in the raster.
#include <QImage>
