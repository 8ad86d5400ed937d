// An engine that uses the scene below it.
#include "Scene.h"
#include "tracer/Tracer.h"
