#pragma once

// Emscripten 3.1.6's C++ library predates std::bit_cast, which the compiler
// has under another name; the whole WebAssembly build sees this first.
#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From> constexpr To bit_cast(const From &from) noexcept
{
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
