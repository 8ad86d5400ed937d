// An engine reaching up for the raster.
#include "Raster.h"
