// How BASIC spells a number on the screen. Integers are easy; singles are not: the interpreter
// keeps them in Microsoft Binary Format and finds the seven printed digits by dividing or
// multiplying by ten with its own rounding, which is why 1/3 prints as .3333334 and not .3333333.
// We redo that walk on the same 24-bit mantissa so that every printed real matches the original
// digit for digit.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/console/text.h"

namespace zod::console {
namespace {

// A single as the interpreter works on it: the mantissa with its leading one at bit 31 and a carry
// byte below the 24 significant bits, and the binary exponent biased so that the value is
// mantissa * 2^(exponent - kBias) / 256.
struct Unpacked {
  int exponent = 0;
  std::uint64_t mantissa = 0;
};

constexpr int kBias = 128 + 24;
constexpr std::uint64_t kLeadingOne = 0x80000000u;
constexpr std::uint64_t kMantissaLimit = kLeadingOne * 2;
constexpr int kDigits = 7;

constexpr Unpacked kTen{0x84, 0xA0000000u};
constexpr Unpacked kTop{0x98, 0x98967F00u};     // 9999999, the largest value below 10^7
constexpr Unpacked kBottom{0x94, 0xF423FF00u};  // 999999.94, the largest value below 10^6
// The largest single the interpreter can hold; larger IEEE values print as this.
constexpr Unpacked kLargest{0xFF, 0xFFFFFF00u};

// The magnitude of a float in the interpreter's layout; zero for zero and for IEEE subnormals,
// which are far below the smallest value it can hold.
Unpacked unpack(float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const int ieeeExponent = static_cast<int>((bits >> 23) & 0xFF);
  if (ieeeExponent == 0) return {};
  // IEEE 1.m x 2^(e-127) is 0.1m x 2^(e-126); the interpreter biases its exponent by 128.
  const int exponent = ieeeExponent + 2;
  if (exponent > 0xFF) return kLargest;
  return {exponent, kLeadingOne | (static_cast<std::uint64_t>(bits & 0x7FFFFF) << 8)};
}

bool greater(const Unpacked& a, const Unpacked& b) {
  if (a.exponent != b.exponent) return a.exponent > b.exponent;
  return a.mantissa > b.mantissa;
}

Unpacked roundCarry(Unpacked u) {
  if ((u.mantissa & 0xFF) > 0x7F) u.mantissa += 0x100;
  if (u.mantissa >= kMantissaLimit) {
    ++u.exponent;
    u.mantissa >>= 1;
  }
  u.mantissa &= ~std::uint64_t{0xFF};
  return u;
}

Unpacked divideByTen(Unpacked u) {
  // Bitwise long division, with the interpreter's strict comparison.
  std::uint64_t divisor = kTen.mantissa;
  std::uint64_t work = u.mantissa;
  std::uint64_t quotient = 0;
  int exponent = u.exponent - (kTen.exponent - kBias - 8) + 1;
  while (divisor > 0) {
    quotient <<= 1;
    --exponent;
    if (work > divisor) {
      work -= divisor;
      ++quotient;
    }
    divisor >>= 1;
  }
  while (quotient < kLeadingOne) {
    --exponent;
    quotient <<= 1;
  }
  return {exponent, quotient};
}

Unpacked multiplyByTen(Unpacked u) {
  // 10x = 8x + 2x, added with the interpreter's sticky bit for the bits lost in the alignment.
  const bool lostNothing = (u.mantissa & 3) == 0;
  Unpacked sum{u.exponent + 3, (u.mantissa >> 2) + u.mantissa};
  if (sum.mantissa >= kMantissaLimit) {
    ++sum.exponent;
    sum.mantissa >>= 1;
  }
  if (!lostNothing) sum.mantissa |= 1;
  return sum;
}

// The magnitude as a seven-digit integer and the power of ten that scales it back.
void toDecimal(Unpacked u, std::uint64_t& digits, int& exp10) {
  exp10 = 0;
  while (greater(u, kTop)) {
    u = divideByTen(u);
    ++exp10;
  }
  u = roundCarry(u);
  while (greater(kBottom, u)) {
    u = multiplyByTen(u);
    --exp10;
  }
  u = roundCarry(u);
  const int shift = u.exponent - kBias;
  std::uint64_t scaled = shift >= 0 ? u.mantissa << shift : u.mantissa >> -shift;
  if ((scaled & 0x80) != 0) scaled += 0x80;
  digits = scaled >> 8;
}

std::string twoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string_view formatInteger(int value, IntegerChars& out) {
  const long long wide = value;
  out[0] = wide < 0 ? '-' : ' ';
  char* const end = out.data() + out.size() - 1;  // room for the trailing blank
  char* const digitsEnd = std::to_chars(out.data() + 1, end, wide < 0 ? -wide : wide).ptr;
  *digitsEnd = ' ';
  return {out.data(), static_cast<std::size_t>(digitsEnd + 1 - out.data())};
}

std::string formatInteger(int value) {
  IntegerChars chars;
  return std::string(formatInteger(value, chars));
}

std::string formatReal(float value) {
  if (std::isnan(value)) value = 0;
  const Unpacked magnitude = unpack(value);
  if (magnitude.exponent == 0) return " 0 ";
  const std::string sign = std::signbit(value) ? "-" : " ";

  std::uint64_t mantissa = 0;
  int exp10 = 0;
  toDecimal(magnitude, mantissa, exp10);
  std::string digits = std::to_string(mantissa);
  if (digits.size() < kDigits) digits.insert(0, kDigits - digits.size(), '0');
  digits.erase(digits.find_last_not_of('0') + 1);
  exp10 += kDigits - 1;  // now the power of ten of the first digit

  const int length = static_cast<int>(digits.size());
  std::string text;
  if (exp10 > kDigits - 1 || length - exp10 > kDigits + 1) {
    text = digits.substr(0, 1);
    if (length > 1) text += "." + digits.substr(1);
    text += exp10 < 0 ? "E-" : "E+";
    text += twoDigits(exp10 < 0 ? -exp10 : exp10);
  } else {
    const int before = exp10 + 1;  // digits before the point
    if (before >= length) {
      text = digits + std::string(static_cast<std::size_t>(before - length), '0');
    } else if (before > 0) {
      text = digits.substr(0, static_cast<std::size_t>(before)) + "." +
             digits.substr(static_cast<std::size_t>(before));
    } else {
      text = "." + std::string(static_cast<std::size_t>(-before), '0') + digits;
    }
  }
  return sign + text + " ";
}

}  // namespace zod::console
