// The app layer on the form beneath it.
#include "Form1.h"
#include "app/App.h"
