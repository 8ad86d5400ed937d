// The raster using the engines below it.
#include "Raster.h"
#include "tracer/Tracer.h"
