#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// The catalogues of data/lang, each file's text as the build found it
// (cmake/lang.cmake writes them into the program).
struct EmbeddedCatalogue {
    const char *code; // the file's name without ".po"
    const char *text;
};
extern const EmbeddedCatalogue embeddedCatalogues[];
extern const std::size_t embeddedCatalogueCount;

// A gettext catalogue's translated entries, each keyed by its msgid, or by
// its msgctxt, "\x04" and its msgid as gettext keys them. The header, fuzzy
// entries, empty translations and plural forms are left out, so their texts
// stay Russian.
using Catalogue = std::map<std::string, std::string, std::less<>>;
Catalogue readCatalogue(std::string_view po);
