// Qt in the app layer, which the page compiles too.
#include <QImage>
