#pragma once
// What Emscripten's C++ library (libc++ 14) lacks of C++20 and the game uses; every file of the
// web build sees this, and a library that has a part (its feature macro) keeps its own.
// - std::from_chars for double, with from_chars' own rules (no leading space, no '+', no "0x";
//   out of range reported as such), read in the "C" locale through strtod;
// - std::bit_cast, through the compiler's builtin.

#include <bit>
#include <charconv>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const auto bad = from_chars_result{first, errc::invalid_argument};
  if (first == last) return bad;
  const char* digits = *first == '-' ? first + 1 : first;
  if (digits == last || *digits == ' ' || *digits == '+' || *digits == '\t' || *digits == '\n') {
    return bad;
  }
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    // from_chars reads "0x1" as the 0 before the x.
    value = 0;
    return {digits + 1, errc{}};
  }
  const string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double parsed = strtod(text.c_str(), &end);
  if (end == text.c_str()) return bad;
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}

}  // namespace std
#endif
