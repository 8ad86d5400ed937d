// The raster reaching up for the form.
#include "Form1.h"
