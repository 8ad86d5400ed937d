// The form reaching up for the app layer above it.
#include "app/App.h"
