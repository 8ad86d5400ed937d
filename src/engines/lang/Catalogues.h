#pragma once

#include <cstddef>

// The catalogues of data/lang, each file's text as the build found it
// (cmake/lang.cmake writes them into the program).
struct EmbeddedCatalogue {
    const char *code; // the file's name without ".po"
    const char *text;
};
extern const EmbeddedCatalogue embeddedCatalogues[];
extern const std::size_t embeddedCatalogueCount;
