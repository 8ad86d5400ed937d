// The scene reaching up for an engine.
#include "tracer/Tracer.h"
