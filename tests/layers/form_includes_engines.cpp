// The form using the engines below it.
#include "Form1.h"
#include "tracer/Tracer.h"
