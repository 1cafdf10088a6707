// Our own to_chars and from_chars for float and double, with the standard's signatures and
// results: the browser toolchain's C++ library has none (WebCompat.h puts them under std:: there),
// and the desktop tests compare them with the desktop library's.
#pragma once
#include <charconv>

namespace zoomix::compat {

// A format of chars_format{} is the plain form (no format argument).
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format, int precision);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);

std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);

}  // namespace zoomix::compat
