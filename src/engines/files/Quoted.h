#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The length of the well-formed UTF-8 character at t[i] (no overlong form, no
// surrogate, nothing past U+10FFFF), and its code point; 0 when the byte
// there starts none.
std::size_t utf8Character(std::string_view t, std::size_t i, uint32_t &cp);

// Text from a file or a command line as a message shows it. Nothing in it may
// reach the terminal as anything but visible characters: a control character
// of C0 or DEL, and a byte that is not part of well-formed UTF-8, are shown
// as \xHH; a control character of C1 and a byte-order mark as \u0085 and
// \uFEFF.
std::string visible(std::string_view t);

// In «», cut after 40 characters (never inside one) with …: a word a
// megabyte long makes no message a megabyte long. An escape counts as the
// one character it stands for.
std::string quoted(std::string_view t);
