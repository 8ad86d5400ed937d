// The form reaching across for the raster.
#include "Raster.h"
