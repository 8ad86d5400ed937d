// Qt in the form.
#include <QImage>
