// What the browser toolchain's C++ library (libc++ 13) lacks of C++20 and the code uses:
// std::bit_cast, and to_chars/from_chars for float and double. Included before every C++ file of
// the web build only (see cmake/WebBuild.cmake); the desktop build never sees it.
//
// The number conversions write and read exactly what the desktop library does: the shortest text
// that reads back to the same value, fixed with a given count of decimals, scientific; "." as the
// decimal point whatever the locale (FloatChars.cpp).
#pragma once
#if defined(__EMSCRIPTEN__) && defined(__cplusplus)
#include <charconv>
#include <type_traits>

#include "engine/web/compat/FloatChars.h"

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

inline to_chars_result to_chars(char* f, char* l, float v) { return zoomix::compat::ToChars(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, double v) { return zoomix::compat::ToChars(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, float v, chars_format c) { return zoomix::compat::ToChars(f, l, v, c); }
inline to_chars_result to_chars(char* f, char* l, double v, chars_format c) { return zoomix::compat::ToChars(f, l, v, c); }
inline to_chars_result to_chars(char* f, char* l, float v, chars_format c, int p) {
  return zoomix::compat::ToChars(f, l, v, c, p);
}
inline to_chars_result to_chars(char* f, char* l, double v, chars_format c, int p) {
  return zoomix::compat::ToChars(f, l, v, c, p);
}
inline from_chars_result from_chars(const char* f, const char* l, float& v, chars_format c = chars_format::general) {
  return zoomix::compat::FromChars(f, l, v, c);
}
inline from_chars_result from_chars(const char* f, const char* l, double& v, chars_format c = chars_format::general) {
  return zoomix::compat::FromChars(f, l, v, c);
}

}  // namespace std
#endif
