#pragma once

#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The languages the program speaks, and its texts in the chosen one. Every
// text the user sees is written once, in Russian, inside T("…"); a catalogue
// per language (data/lang/CODE.po, built into the program) gives its
// translation, keyed by that Russian text. Russian is the first language and
// needs no catalogue; a text a catalogue lacks stays Russian.

struct Language {
    const char *code; // the catalogue's file name, and what a user asks for: "en"
    const char *name; // in the language itself, as the menu lists it
    char decimal;     // the decimal separator of the numbers the user reads
};

// Russian first, then the others in the order the menu lists them.
const std::vector<Language> &languages();

// The language named by a code as users and systems write it: "de",
// "de_DE.UTF-8", "de-AT", "pt_BR:de"; -1 where none is known. A list of
// codes separated by colons (LANGUAGE) gives its first known one.
int languageIndex(std::string_view code);

// The chosen language, Russian until a front end chooses another; a choice
// out of range is Russian. Every thread reads the same choice.
void setLanguage(int index);
int languageNow();
const Language &language();

// The text in the chosen language; the Russian text itself where that
// language has no translation for it.
const char *T(const char *russian);
// A caption's short form in the chosen language (msgctxt "short" in its
// catalogue), for a control too narrow for the whole of it; nullptr where the
// whole caption fits.
const char *shortened(const char *russian);
// The text in the language of that place in the table, whichever is chosen.
const char *T(int language, const char *russian);
// The same with {1}, {2}, … replaced by the values, in the order given: a
// translation may put them in another order.
std::string T(const char *russian, std::initializer_list<std::string> values);
// A text already in the chosen language with {1}, {2}, … replaced.
std::string filled(std::string_view text, std::initializer_list<std::string> values);

// The translation of a Russian text in the given language, or nullptr where
// its catalogue has none.
const char *translation(int index, std::string_view russian);

// A value made of texts, made by make() once for each language the first
// time it is asked for in that language and kept for the program's life:
// the tables of the menu and of the controls.
template <typename Make> const auto &madeInLanguage(Make make)
{
    static std::mutex guard;
    static std::map<int, decltype(make())> made;
    const std::lock_guard<std::mutex> hold(guard);
    const auto [at, fresh] = made.try_emplace(languageNow());
    if (fresh)
        at->second = make();
    return at->second;
}
