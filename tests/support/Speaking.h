#pragma once

#include <string>

#include "lang/Language.h"

// The language of a table's place chosen for one test, Russian again after.
struct Speaking {
    explicit Speaking(int language) { setLanguage(language); }
    explicit Speaking(const char *code) : Speaking(languageIndex(code)) {}
    ~Speaking() { setLanguage(0); }
};

// A text of a language that is not Russian: English, German and Spanish keep
// no Cyrillic letter (U+0400..U+04FF, lead bytes 0xD0..0xD3 in UTF-8);
// Ukrainian, which shares most of them, none of the letters Russian alone
// writes.
inline bool ofTheLanguage(const std::string &code, const std::string &text)
{
    if (code != "uk") {
        for (unsigned char c : text) {
            if (c >= 0xD0 && c <= 0xD3)
                return false;
        }
        return true;
    }
    for (const char *letter : {"ы", "Ы", "э", "Э", "ъ", "Ъ", "ё", "Ё"}) {
        if (text.find(letter) != std::string::npos)
            return false;
    }
    return true;
}
