// An engine that reaches up for the form.
#include "Form1.h"
