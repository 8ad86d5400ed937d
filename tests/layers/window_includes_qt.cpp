// Qt in the window, where it belongs.
#include <QWidget>
#include "Form1.h"
