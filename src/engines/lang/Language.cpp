/*
 * Keeps the chosen language as an index into one table and looks Russian texts up in a map per
 * language. The first lookup in a language other than Russian parses the embedded catalogues into
 * those maps, which stay unchanged afterwards. The T() overloads fall back to the Russian text
 * when a lookup gives nullptr, while shortened() passes the nullptr on. Placeholders are filled in
 * last, after translation.
 */
#include "lang/Language.h"

#include <atomic>
#include <map>

#include "lang/Catalogues.h"

namespace {

// A new language is its catalogue, data/lang/CODE.po, and one line here.
const std::vector<Language> table = {
    {"ru", "Русский", ','}, {"en", "English", '.'}, {"uk", "Українська", ','},
    {"de", "Deutsch", ','}, {"es", "Español", ','},
};

// An index into table; setLanguage() stores nothing out of range, so language() can use it
// unchecked.
std::atomic<int> chosen{0};

// A catalogue's string in double quotes, its escapes undone; false where the
// line holds none.
bool unquote(std::string_view line, std::string &out)
{
    const std::size_t open = line.find('"'), close = line.rfind('"');
    if (open == std::string_view::npos || close == open)
        return false;
    // Stepping over the character after a backslash keeps an escaped backslash before an n from
    // being read as a line break.
    for (std::size_t i = open + 1; i < close; i++) {
        char c = line[i];
        if (c == '\\' && i + 1 < close) {
            c = line[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        // Appended, not assigned, so a string continued over several quoted lines joins into one.
        out += c;
    }
    return true;
}

} // namespace

Catalogue readCatalogue(std::string_view po)
{
    Catalogue c;
    std::string context, id, str, *into = nullptr;
    bool fuzzy = false, hasId = false;
    const auto flush = [&] {
        // The header goes out here because its msgid is empty; of two entries with the same key
        // the first stays.
        if (hasId && !id.empty() && !str.empty() && !fuzzy)
            c.emplace(context.empty() ? id : context + '\x04' + id, str);
        context.clear(), id.clear(), str.clear(), into = nullptr;
        fuzzy = hasId = false;
    };
    while (!po.empty()) {
        const std::size_t end = po.find('\n');
        std::string_view line = po.substr(0, end);
        po = end == std::string_view::npos ? std::string_view() : po.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.rfind("#,", 0) == 0) {
            // Flags stand before their entry, so the previous one must be flushed first: flush()
            // also clears fuzzy.
            if (hasId)
                flush();
            fuzzy = line.find("fuzzy") != std::string_view::npos;
        } else if (line.rfind("msgctxt ", 0) == 0 || line.rfind("msgid ", 0) == 0) {
            const bool ctxt = line[3] == 'c';
            // An entry without a blank line after it ends where the next begins.
            if (hasId || (ctxt && !context.empty()))
                flush();
            hasId = hasId || !ctxt;
            into = ctxt ? &context : &id;
            unquote(line, *into);
        } else if (line.rfind("msgstr ", 0) == 0) {
            into = &str;
            unquote(line, str);
        } else if (line.rfind("\"", 0) == 0 && into) {
            unquote(line, *into);
        } else if (line.rfind("msg", 0) == 0) {
            // Plural forms and the like, which the program does not read: nor
            // do the lines that continue them.
            into = nullptr;
        } else if (line.empty()) {
            flush();
        }
    }
    // The last entry may have no blank line after it.
    flush();
    return c;
}

namespace {

// Every language's catalogue, read from the bytes built into the program the
// first time a text is asked for.
const std::vector<Catalogue> &catalogues()
{
    static const std::vector<Catalogue> all = [] {
        std::vector<Catalogue> all(table.size());
        for (std::size_t i = 0; i < embeddedCatalogueCount; i++) {
            const int index = languageIndex(embeddedCatalogues[i].code);
            // Russian (0) and unknown codes (-1) are skipped.
            if (index > 0)
                all[std::size_t(index)] = readCatalogue(embeddedCatalogues[i].text);
        }
        return all;
    }();
    return all;
}

} // namespace

const std::vector<Language> &languages() { return table; }

int languageIndex(std::string_view code)
{
    // "pt_BR:de" is first cut to "pt", which is not in the table, then "de" gives 3.
    while (!code.empty()) {
        const std::size_t colon = code.find(':');
        std::string_view one = code.substr(0, colon);
        one = one.substr(0, one.find_first_of("_-.@"));
        for (std::size_t i = 0; i < table.size(); i++) {
            if (one == table[i].code)
                return int(i);
        }
        code = colon == std::string_view::npos ? std::string_view() : code.substr(colon + 1);
    }
    return -1;
}

void setLanguage(int index) { chosen = index >= 0 && index < int(table.size()) ? index : 0; }

int languageNow() { return chosen; }

const Language &language() { return table[std::size_t(chosen.load())]; }

const char *translation(int index, std::string_view russian)
{
    if (index <= 0 || index >= int(table.size()))
        return nullptr;
    const Catalogue &c = catalogues()[std::size_t(index)];
    const auto found = c.find(russian);
    // The pointer stays valid because the maps live as long as the program.
    return found == c.end() ? nullptr : found->second.c_str();
}

const char *T(const char *russian)
{
    const char *t = translation(chosen, russian);
    return t ? t : russian;
}

const char *shortened(const char *russian)
{
    // The key is joined just as readCatalogue() joins a context and a msgid.
    return translation(chosen, std::string("short\x04") + russian);
}

const char *T(int language, const char *russian)
{
    const char *t = translation(language, russian);
    return t ? t : russian;
}

std::string T(const char *russian, std::initializer_list<std::string> values)
{
    return filled(T(russian), values);
}

std::string filled(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); i++) {
        const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        // With two values "{2}" is replaced, but "{3}" and "{10}" stay as written.
        if (close != std::string_view::npos && close - i == 2 && pattern[i + 1] >= '1' &&
            std::size_t(pattern[i + 1] - '1') < values.size()) {
            out += values.begin()[pattern[i + 1] - '1'];
            // Continuing after the brace means that braces inside a value are not filled in turn.
            i = close;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
