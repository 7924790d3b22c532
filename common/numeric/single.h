#pragma once
// The interpreter's single-precision real, bit for bit. The original kept its reals in the
// Microsoft Binary Format and rounded every +, -, *, / and conversion its own way; IEEE float32
// lands a last bit away often enough to move a ship's pixel, so the rules compute in this type.
//
// Bits, as the four bytes are stored (lowest first): bits 0-22 the fraction below an implied
// leading 1, bit 23 the sign, bits 24-31 the exponent; exponent 0 is the value 0, otherwise the
// value is +-(1 + fraction / 2^23) * 2^(exponent - 129).
//
// Inside an operation a value is "spread out": a 32-bit mantissa with the leading 1 in bit 31 and
// eight guard bits below the 24 kept ones, so value = mantissa * 2^(exponent - 160). Every step,
// including the quirks of the interpreter's rounding, is integer arithmetic.

#include <algorithm>
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace zod::numeric {

class Single {
 public:
  constexpr Single() = default;  // 0

  // The four stored bytes as one number, byte 0 lowest (the high-score file's layout).
  static constexpr Single fromBits(std::uint32_t bits) { return Single(canonical(bits)); }
  constexpr std::uint32_t bits() const { return bits_; }

  // An integer as the interpreter converts one: exact up to 2^24, cut off beyond.
  static constexpr Single fromInt(long long v);
  // The same for an int, the common case: below 2^24 the leading 1 only moves up.
  static constexpr Single fromInt(int v) {
    const std::uint32_t magnitude =
        v < 0 ? 0 - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    if (magnitude == 0 || magnitude >= 0x1000000) return fromInt(static_cast<long long>(v));
    const int shift = std::countl_zero(magnitude) - 8;  // the leading 1 to bit 23
    return Single(static_cast<std::uint32_t>(kIntBias - shift) << 24 | (v < 0 ? kSignBit : 0) |
                  ((magnitude << shift) & kFractionMask));
  }
  // An IEEE single that the format can hold comes over exactly (the battle's random draws have
  // 24 bits); NaN and values too small become 0, values too large the largest of the sign.
  // toFloat is the way back, exact from 2^-126 up (only float's subnormals lie below).
  static constexpr Single fromFloat(float v);
  // A constant as the interpreter reads one from the program text: "400", "0.0001", "1.56976",
  // "2E-3". Nothing for text that is no single-precision constant (more than seven significant
  // digits, a D exponent, anything else).
  static constexpr std::optional<Single> read(std::string_view text);
  // A result computed elsewhere in double precision, brought into the format the way the reference
  // interpreter brings back its function results: cut off (not rounded), with 23 bits kept for
  // values that are not a power of two.
  static inline Single fromFunctionResult(double v);
  // x + fromFunctionResult(v), the result lined up with x straight from the double where that is
  // sure to cut off the same bits: for x from 2^-64 up to 2^23 and v within 20 places below it.
  static inline Single plusFunctionResult(Single x, double v);

  // Stored into an integer: the nearest one, halves away from zero; clamped into int's range.
  constexpr int toInt() const;
  // INT: the largest integer not above the value. FIX: the integer part.
  constexpr int floorInt() const;
  constexpr int truncInt() const;
  // Exact: every value of the format is a double.
  constexpr double toDouble() const;
  constexpr float toFloat() const { return static_cast<float>(toDouble()); }

  // x - INT(x) for x from 1 up to INT's range, as the subtraction gives it: there the whole part
  // has the same exponent as x and no more bits, so the difference is exact and is x's bits below
  // the point, their leading 1 moved to the top.
  constexpr Single fractionalPart() const {
    const int fractionBits = kIntBias - static_cast<int>(bits_ >> 24);
    if (fractionBits <= 0) return Single();  // 2^23 and up: whole numbers
    const std::uint32_t below = bits_ & ((std::uint32_t{1} << fractionBits) - 1);
    if (below == 0) return Single();
    const int shift = std::countl_zero(below) - 8;  // the leading 1 to bit 23
    return Single(static_cast<std::uint32_t>(static_cast<int>(bits_ >> 24) - shift) << 24 |
                  ((below << shift) & kFractionMask));
  }

  // 1 - x, for x from 0 up to (not including) 1 in steps of 2^-24 (a fraction of a value from 1
  // up, or a value from one half up), as the subtraction gives it: lining x up with 1 loses
  // nothing and the difference, normalised, fits in 24 bits, so it is exact; but for x = 2^-24,
  // half of 1's last place with nothing lost below it, which the subtraction drops, leaving 1.
  constexpr Single oneMinusFineFraction() const {
    const int exp = static_cast<int>(bits_ >> 24);
    // x * 2^24; below 2^-24 (exponent 105) only 0 lies on the steps.
    const std::uint32_t steps =
        exp < 105 ? 0 : ((bits_ & kFractionMask) | 0x800000) >> (kHalfExp - exp);
    if (steps <= 1) return Single(0x81000000);  // 1
    return Single(fromInt(static_cast<int>(0x1000000 - steps)).bits_ - (std::uint32_t{24} << 24));
  }

  constexpr bool isZero() const { return bits_ == 0; }
  constexpr bool isNegative() const { return (bits_ & kSignBit) != 0; }

  friend constexpr Single operator+(Single a, Single b) { return add(a, b); }
  friend constexpr Single operator-(Single a, Single b) { return add(a, -b); }
  friend constexpr Single operator*(Single a, Single b);
  friend constexpr Single operator/(Single a, Single b);
  constexpr Single operator-() const { return isZero() ? *this : Single(bits_ ^ kSignBit); }
  constexpr Single& operator+=(Single o) { return *this = *this + o; }
  constexpr Single& operator-=(Single o) { return *this = *this - o; }
  constexpr Single& operator*=(Single o) { return *this = *this * o; }
  constexpr Single& operator/=(Single o) { return *this = *this / o; }

  friend constexpr bool operator==(Single a, Single b) { return a.bits_ == b.bits_; }
  friend constexpr std::strong_ordering operator<=>(Single a, Single b) {
    return a.orderKey() <=> b.orderKey();
  }

 private:
  static constexpr std::uint32_t kSignBit = 0x800000;
  static constexpr std::uint32_t kFractionMask = 0x7FFFFF;
  static constexpr std::uint32_t kLargest = 0xFF7FFFFF;  // the largest positive value
  static constexpr int kSpreadBias = 160;                // value = mantissa * 2^(exp - 160)
  static constexpr int kIntBias = 152;                   // value = 24-bit mantissa * 2^(exp - 152)
  static constexpr int kHalfExp = 128;                   // the exponent of 0.5 up to 1
  static constexpr std::uint64_t kLeadingBit = 0x80000000;

  struct Spread {
    int exp = 0;  // 0: the value 0
    std::uint64_t man = 0;
    bool neg = false;
  };

  constexpr explicit Single(std::uint32_t bits) : bits_(bits) {}

  // Exponent 0 is 0 whatever the other bits hold; keeping one pattern for it makes == exact.
  static constexpr std::uint32_t canonical(std::uint32_t bits) {
    return bits >> 24 == 0 ? 0 : bits;
  }

  static constexpr Single pack(int exp, std::uint64_t man24, bool neg) {
    if (exp <= 0) return Single();
    if (exp > 255) return Single(kLargest | (neg ? kSignBit : 0));
    return Single(static_cast<std::uint32_t>(exp) << 24 | (neg ? kSignBit : 0) |
                  (static_cast<std::uint32_t>(man24) & kFractionMask));
  }

  constexpr Spread spread() const {
    return {static_cast<int>(bits_ >> 24),
            static_cast<std::uint64_t>(bits_ & kFractionMask) << 8 | kLeadingBit, isNegative()};
  }

  // The 24-bit mantissa (leading 1 included) rounded from a 32-bit one with eight guard bits: to
  // nearest, an exact half to even. May come out as 2^24, which the caller carries.
  static constexpr std::uint32_t roundGuard(std::uint32_t man) {
    return static_cast<std::uint32_t>((std::uint64_t{man} + 0x7F + (man >> 8 & 1)) >> 8);
  }
  // A rounded mantissa under an exponent, the carry of a mantissa of 2^24 taken in.
  static constexpr Single packRounded(int exp, std::uint32_t man24, std::uint32_t sign) {
    exp += static_cast<int>(man24 >> 24);
    if (exp <= 0) return Single();
    if (exp > 255) return Single(kLargest | sign);
    return Single(static_cast<std::uint32_t>(exp) << 24 | sign | (man24 & kFractionMask));
  }

  // Rounds the guard byte away.
  static constexpr Single normalise(Spread s) {
    if (s.man == 0 || s.exp <= 0) return Single();
    auto man = static_cast<std::uint32_t>(s.man);  // below 2^32 in every caller
    if (man < kLeadingBit - 1) {
      const int shift = std::countl_zero(man);
      man <<= shift;
      s.exp -= shift;
    }
    return packRounded(s.exp, roundGuard(man), s.neg ? kSignBit : 0);
  }

  // The interpreter's addition, with its two rounding quirks: a sticky bit only when bits were
  // lost in lining up the smaller operand, and a cleared guard bit in some subtractions.
  static constexpr Spread addSpread(Spread l, Spread r) {
    if (r.exp == 0) return l;
    if (l.exp == 0) return r;
    if (l.exp > r.exp || (l.exp == r.exp && l.man > r.man)) {
      const Spread t = l;
      l = r;
      r = t;
    }
    const int gap = r.exp - l.exp;
    const bool nothingLost = gap < 64 && (l.man & ((std::uint64_t{1} << gap) - 1)) == 0;
    const bool subtract = l.neg != r.neg;
    l.man = gap < 64 ? l.man >> gap : 0;
    if (subtract && (l.man < 0x80 || (l.man == 0x80 && nothingLost))) return r;
    Spread out{r.exp, 0, subtract ? r.neg : l.neg};
    if (!subtract) {
      out.man = l.man + r.man;
      if (out.man >= 2 * kLeadingBit) {
        ++out.exp;
        out.man >>= 1;
      }
      if (!nothingLost) out.man |= 1;
    } else {
      out.man = r.man - l.man;
      if ((out.man & 0x1C0) == 0x80 && (out.man & 0x1DF) != 0x80) out.man &= ~std::uint64_t{0x80};
    }
    return out;
  }

  // addSpread and normalise in one, on the stored bits: the same steps with the cases that
  // cannot occur between two stored values left out.
  static constexpr Single add(Single a, Single b) {
    // r the larger magnitude (the later operand of two equal ones), l the other: a 0 is l.
    const bool swap = (a.bits_ & ~kSignBit) > (b.bits_ & ~kSignBit);
    const Single l = swap ? b : a;
    const Single r = swap ? a : b;
    if (l.isZero()) return r;
    const int gap = static_cast<int>(r.bits_ >> 24) - static_cast<int>(l.bits_ >> 24);
    // From 25 places down less than half a guard unit is left of l, which changes nothing.
    if (gap > 24) return r;
    // The exponent shifted out and the leading 1 put over the sign bit.
    const std::uint32_t lMan = l.bits_ << 8 | 0x80000000;
    const std::uint32_t shifted = lMan >> gap;
    return addLinedUp(r, shifted, shifted << gap != lMan, ((a.bits_ ^ b.bits_) & kSignBit) != 0);
  }
  // The rest of add, once the smaller operand is lined up with r, the larger: its mantissa cut
  // off to r's places (r's guard units included), whether that lost bits, and whether it is of the
  // other sign.
  static constexpr Single addLinedUp(Single r, std::uint32_t shifted, bool lost, bool subtract) {
    // The exponent shifted out and the leading 1 put over the sign bit.
    const std::uint32_t rMan = r.bits_ << 8 | 0x80000000;
    int exp = static_cast<int>(r.bits_ >> 24);
    const std::uint32_t sign = r.bits_ & kSignBit;
    if (!subtract) {
      const std::uint64_t sum = std::uint64_t{rMan} + shifted;
      const auto carry = static_cast<int>(sum >> 32);
      const std::uint32_t man24 =
          roundGuard(static_cast<std::uint32_t>(sum >> carry) | (lost ? 1 : 0));
      exp += carry + static_cast<int>(man24 >> 24);
      if (exp > 255) return Single(kLargest | sign);
      return Single(static_cast<std::uint32_t>(exp) << 24 | sign | (man24 & kFractionMask));
    }
    if (shifted < 0x80 || (shifted == 0x80 && !lost)) return r;
    std::uint32_t man = rMan - shifted;
    if ((man & 0x1C0) == 0x80 && (man & 0x1DF) != 0x80) man &= ~std::uint32_t{0x80};
    if (man == 0) return Single();
    if (man < kLeadingBit - 1) {
      const int shift = std::countl_zero(man);
      man <<= shift;
      exp -= shift;
    }
    const std::uint32_t man24 = roundGuard(man);
    exp += static_cast<int>(man24 >> 24);
    if (exp <= 0) return Single();
    return Single(static_cast<std::uint32_t>(exp) << 24 | sign | (man24 & kFractionMask));
  }

  // Long division one quotient bit at a time against a divisor that is halved each step; an
  // equal remainder does not count as "goes in", as in the interpreter.
  static constexpr Spread divideSpread(Spread l, Spread r) {
    Spread q{l.exp - r.exp + kSpreadBias + 1 - 32, 0, l.neg != r.neg};
    // The divisor has 32 bits, so 32 steps. Its low 8 bits are 0, and so are as many more as its
    // 24-bit mantissa ends in zeros (a whole number has many): while it is halved exactly, the
    // steps find the largest quotient whose product stays below the dividend, which one integer
    // division gives.
    const int exactSteps = std::min(32, 1 + std::countr_zero(r.man));
    q.man = ((l.man << (exactSteps - 1)) - 1) / r.man;
    std::uint64_t rest = l.man - q.man * (r.man >> (exactSteps - 1));
    // The other steps go against a divisor that loses a bit each step, one bit each, two to a
    // round. Half the bits go in, at random: selected without a branch, they cost no
    // mispredictions.
    std::uint64_t d = r.man >> exactSteps;
    const auto step = [&] {
      const bool goesIn = rest > d;
      q.man = q.man * 2 + (goesIn ? 1 : 0);
      rest = goesIn ? rest - d : rest;
      d >>= 1;
    };
    if ((32 - exactSteps) % 2 != 0) step();
    for (int round = (32 - exactSteps) / 2; round > 0; --round) {
      step();
      step();
    }
    return q;
  }

  // The quotient of divideSpread, without its steps where that is sure. Write the divisor's
  // mantissa as an odd d times a power of two, d of n + 1 bits: the steps then find the largest q
  // below 2^n whose sum of d >> i over its bits (the i-th from the top) stays below what the
  // exact steps left. That sum is (q * d - c) / 2^n with c, the products of the bits of q and d
  // below bit n, between 0 and (n - 1) * 2^n + 1; so the steps' quotient lies between the exact
  // quotient and the one of a dividend larger by that much. Rounding is monotone in the
  // quotient, so where both ends of the window round alike, the steps round the same.
  static constexpr Single divide(Single a, Single b) {
    const std::uint32_t divisor = (b.bits_ & kFractionMask) | 0x800000;
    const int zeros = std::countr_zero(divisor);
    const std::uint64_t d = divisor >> zeros;
    const int n = 23 - zeros;
    const std::uint64_t dividend = std::uint64_t{(a.bits_ & kFractionMask) | 0x800000} << 8;
    // The exact steps stop on an equal remainder: the largest q with q * d below the dividend.
    const std::uint64_t scaled = (dividend << n) - 1;
    const std::uint64_t slack = (std::uint64_t(n) << n) - (std::uint64_t{1} << n) + 1;
    const std::uint64_t low = scaled / d;
    const std::uint64_t high = (scaled + slack) / d;
    const int exp =
        static_cast<int>(a.bits_ >> 24) - static_cast<int>(b.bits_ >> 24) + kSpreadBias + 1 - 32;
    if (exp <= 0) return Single();  // far below the smallest value, whatever the steps give
    // The quotient of two mantissas lies above 2^30: its leading 1 is bit 31 or bit 30, and
    // normalising takes it to bit 31. Where both ends of the window lead alike, fit in the 32
    // bits the steps hold and round alike, that is the result; otherwise step by step.
    if (high <= 0xFFFFFFFF && (low ^ high) >> 31 == 0) {
      const int shift = low >> 31 == 0 ? 1 : 0;
      const std::uint32_t man24 = roundGuard(static_cast<std::uint32_t>(low) << shift);
      if (roundGuard(static_cast<std::uint32_t>(high) << shift) == man24) {
        return packRounded(exp - shift, man24, (a.bits_ ^ b.bits_) & kSignBit);
      }
    }
    return normalise(divideSpread(a.spread(), b.spread()));
  }

  static constexpr long long kLongestMantissa = 1'000'000'000'000LL;
  static constexpr Spread timesTen(Spread s) {
    return addSpread({s.exp + 1, s.man, s.neg}, {s.exp + 3, s.man, s.neg});
  }
  static constexpr Spread byTen(Spread s) {
    Spread q = divideSpread(s, Single::fromBits(0x84200000).spread());
    while (q.man < kLeadingBit) {
      --q.exp;
      q.man <<= 1;
    }
    return q;
  }

  // The mantissa scaled so that bits 8 and up are the integer part and bit 7 the half.
  constexpr std::uint64_t fixedPoint() const {
    if (isZero()) return 0;
    const int shift = static_cast<int>(bits_ >> 24) - kIntBias;
    const std::uint64_t man = spread().man;
    if (shift >= 24) return std::numeric_limits<std::uint64_t>::max();  // beyond any int
    return shift >= 0 ? man << shift : shift > -64 ? man >> -shift : 0;
  }
  static constexpr int clampToInt(std::uint64_t magnitude, bool neg) {
    constexpr std::uint64_t kMax = std::numeric_limits<int>::max();
    if (neg)
      return magnitude > kMax ? std::numeric_limits<int>::min() : -static_cast<int>(magnitude);
    return magnitude > kMax ? std::numeric_limits<int>::max() : static_cast<int>(magnitude);
  }

  // With the sign bit cleared the exponent above the fraction orders the magnitudes.
  constexpr long long orderKey() const {
    const long long magnitude = bits_ & ~kSignBit;
    return isNegative() ? -magnitude : magnitude;
  }

  std::uint32_t bits_ = 0;
};

constexpr Single Single::fromInt(long long v) {
  if (v == 0) return Single();
  const bool neg = v < 0;
  // Magnitude taken unsigned so that the most negative value has one too.
  std::uint64_t man = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  // Shifted until the leading 1 is bit 23; bits shifted out at the bottom are lost.
  const int shift = std::bit_width(man) - 24;
  man = shift >= 0 ? man >> shift : man << -shift;
  return pack(kIntBias + shift, man, neg);
}

constexpr Single Single::fromFloat(float v) {
  const auto ieee = std::bit_cast<std::uint32_t>(v);
  const int exp = static_cast<int>(ieee >> 23 & 0xFF);
  // The common case, a random draw among them, in one test: IEEE's exponents 1 to 253 (bias 127)
  // are the format's 3 to 255 (bias 129), the sign moved down beside them.
  if (static_cast<unsigned>(exp - 1) < 253) {
    return Single(static_cast<std::uint32_t>(exp + 2) << 24 | (ieee >> 8 & kSignBit) |
                  (ieee & kFractionMask));
  }
  const bool neg = (ieee >> 31) != 0;
  if (exp == 0xFF && (ieee & kFractionMask) != 0) return Single();  // NaN
  if (exp == 0) {  // 0, and the subnormals, of which only the largest reach the format's range
    std::uint32_t fraction = ieee & kFractionMask;
    if (fraction == 0) return Single();
    const int top = std::bit_width(fraction) - 1;  // value = 1.xxx * 2^(top - 149)
    fraction = fraction << (23 - top);
    return pack(top - 149 + 129, fraction, neg);
  }
  return pack(256, 0, neg);  // infinity, and IEEE's largest exponent: beyond the format's range
}

constexpr std::optional<Single> Single::read(std::string_view text) {
  long long mantissa = 0;
  int exp10 = 0;
  int digits = 0;         // significant digits read
  int trailingZeros = 0;  // zeros after the point at the end, which do not make a constant double
  bool point = false;
  bool neg = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (mantissa > kLongestMantissa) return std::nullopt;
      mantissa = mantissa * 10 + (c - '0');
      if (point) --exp10;
      if (mantissa != 0) {
        ++digits;
        trailingZeros = point && c == '0' ? trailingZeros + 1 : 0;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (i < text.size()) {
    if (text[i] != 'E' && text[i] != 'e') return std::nullopt;
    ++i;
    bool expNeg = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) expNeg = text[i++] == '-';
    int e = 0;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9' || e > 99) return std::nullopt;
      e = e * 10 + (text[i] - '0');
    }
    exp10 += expNeg ? -e : e;
  }
  if (digits - trailingZeros > 7) return std::nullopt;  // the interpreter reads it as double
  if (mantissa == 0) return Single();
  Spread s = fromInt(neg ? -mantissa : mantissa).spread();
  for (; exp10 < 0; ++exp10) s = byTen(s);
  for (; exp10 > 0; --exp10) s = timesTen(s);
  return normalise(s);
}

constexpr int Single::toInt() const {
  const int exp = static_cast<int>(bits_ >> 24);
  if (exp < kHalfExp) return 0;  // below one half, and 0 itself
  if (exp <= kIntBias) {
    // The nearest integer to man24 / 2^k, halves up, is floor((2 * man24 + 2^k) / 2^(k + 1));
    // the sign put back after makes the halves go away from zero.
    const int k = kIntBias - exp;  // 0..24
    const std::uint32_t man = (bits_ & kFractionMask) | 0x800000;
    const int magnitude = static_cast<int>((2 * man + (std::uint32_t{1} << k)) >> (k + 1));
    return isNegative() ? -magnitude : magnitude;
  }
  std::uint64_t fixed = fixedPoint();
  if (fixed == std::numeric_limits<std::uint64_t>::max()) return clampToInt(fixed, isNegative());
  if ((fixed & 0x80) != 0) fixed += 0x80;
  return clampToInt(fixed >> 8, isNegative());
}

constexpr int Single::truncInt() const {
  const int exp = static_cast<int>(bits_ >> 24);
  if (exp <= kHalfExp) return 0;  // below one
  if (exp <= kIntBias) {
    const std::uint32_t man = (bits_ & kFractionMask) | 0x800000;
    const int magnitude = static_cast<int>(man >> (kIntBias - exp));
    return isNegative() ? -magnitude : magnitude;
  }
  return clampToInt(fixedPoint() >> 8, isNegative());
}

constexpr int Single::floorInt() const {
  const int exp = static_cast<int>(bits_ >> 24);
  if (exp == 0) return 0;
  if (exp <= kIntBias) {
    // Below one the whole part is 0 and a fraction is left over.
    const int k = exp <= kHalfExp ? 32 : kIntBias - exp;
    const std::uint64_t man = (bits_ & kFractionMask) | 0x800000;
    const auto whole = static_cast<int>(man >> k);
    if (!isNegative()) return whole;
    const bool fractionLeft = (man & ((std::uint64_t{1} << k) - 1)) != 0;
    return -whole - (fractionLeft ? 1 : 0);
  }
  const int whole = truncInt();
  const bool fractionLeft = *this != fromInt(whole);
  return isNegative() && fractionLeft && whole > std::numeric_limits<int>::min() ? whole - 1
                                                                                 : whole;
}

constexpr double Single::toDouble() const {
  // The exponent and the fraction bits laid out as a double's, the fraction moved up one place
  // more than the exponent by adding it to itself, and the sign on top: a double 2^-894 times
  // the value (bias 1023 against the format's 129), which the scaling makes exact. The value 0,
  // all bits 0, comes out as 0 with no test.
  const std::uint32_t sign = bits_ & kSignBit;
  const std::uint32_t magnitude = bits_ ^ sign;
  const std::uint64_t laidOut = std::uint64_t{magnitude + (magnitude & kFractionMask)} << 28;
  return std::bit_cast<double>(laidOut | std::uint64_t{sign} << 40) * 0x1p894;
}

constexpr Single operator*(Single a, Single b) {
  if (a.isZero() || b.isZero()) return Single();
  const int exps = static_cast<int>(a.bits_ >> 24) + static_cast<int>(b.bits_ >> 24);
  if (exps < 129) return Single();  // far below the smallest value
  const std::uint64_t product = std::uint64_t{(a.bits_ & Single::kFractionMask) | 0x800000} *
                                ((b.bits_ & Single::kFractionMask) | 0x800000);
  // 47 or 48 bits. Only the top 28 are kept before rounding, cut off, not rounded (the
  // interpreter keeps 29 when they are 1 and 28 zeros, which rounds the same).
  const auto wide = static_cast<int>(product >> 47);
  auto kept = static_cast<std::uint32_t>(product >> (19 + wide));
  if ((kept & 0xF) == 0x9) kept &= ~std::uint32_t{1};
  const std::uint32_t sign = (a.bits_ ^ b.bits_) & Single::kSignBit;
  return Single::packRounded(exps - 129 + wide, Single::roundGuard(kept << 4), sign);
}

constexpr Single operator/(Single a, Single b) {
  // Division by zero: the interpreter reports it and goes on with the largest value.
  if (b.isZero()) return Single::pack(256, 0, a.isNegative());
  if (a.isZero()) return Single();
  return Single::divide(a, b);
}

// ABS: the sign bit cleared.
constexpr Single abs(Single x) {
  return x.isNegative() ? -x : x;
}

// Inline, like the operators: the battle calls these in its inner loops.
inline Single Single::fromFunctionResult(double v) {
  // The reference interpreter picks the scale as trunc(log2(v) - 23) and cuts the mantissa off at
  // that scale: the top 24 bits of the double's, not rounded. Below 2^23 the truncation of the
  // logarithm goes up, so only 23 bits are kept and the last one is 0; a power of two is exact
  // whichever scale is taken. Read from the double's bits: 0 and the subnormals fall below the
  // format's range like any value too small.
  const auto ieee = std::bit_cast<std::uint64_t>(v);
  const auto ieeeExponent = static_cast<int>(ieee >> 52 & 0x7FF);  // bias 1023
  const std::uint64_t fraction = ieee & ((std::uint64_t{1} << 52) - 1);
  const bool neg = (ieee >> 63) != 0;
  if (ieeeExponent == 0x7FF) return fraction != 0 ? Single() : pack(256, 0, neg);  // NaN, inf
  std::uint64_t man = (fraction | std::uint64_t{1} << 52) >> 29;
  if (ieeeExponent < 1023 + 23) man &= ~std::uint64_t{1};  // 0 already for a power of two
  return pack(ieeeExponent - 1023 + 129, man, neg);
}

inline Single Single::plusFunctionResult(Single x, double v) {
  const double size = std::abs(v);
  const double xValue = x.toDouble();
  if (!(xValue >= 0x1p-64 && xValue < 0x1p23 && size < xValue && size >= xValue * 0x1p-20)) {
    return x + fromFunctionResult(v);
  }
  // Below 2^23 fromFunctionResult keeps the double's leading 1 and the top 22 bits of its fraction
  // (a power of two whole), and the result is far inside the format's range.
  const double kept =
      std::bit_cast<double>(std::bit_cast<std::uint64_t>(size) & ~std::uint64_t{0x3FFFFFFF});
  // In x's guard units, 2^(exponent - 160), a scaling by a power of two, which is exact. Smaller
  // than x, the result comes to less than 2^32 of them.
  const int exp = static_cast<int>(x.bits_ >> 24);
  const double lined =
      kept * std::bit_cast<double>(static_cast<std::uint64_t>(1023 + kSpreadBias - exp) << 52);
  const auto shifted = static_cast<std::uint32_t>(lined);
  return addLinedUp(x, shifted, shifted != lined, v < 0);
}

// The elementary functions as the reference interpreter computes them: in double precision, the
// result brought back by fromFunctionResult.
inline Single sin(Single x) {
  return Single::fromFunctionResult(std::sin(x.toDouble()));
}

inline Single cos(Single x) {
  return Single::fromFunctionResult(std::cos(x.toDouble()));
}

// Both of one angle, as sin and cos give them; one call into the library does for the two.
struct SineCosine {
  Single sin;
  Single cos;
};
inline SineCosine sinCos(Single x) {
  const double v = x.toDouble();
  const double s = std::sin(v);
  const double c = std::cos(v);
  return {Single::fromFunctionResult(s), Single::fromFunctionResult(c)};
}

inline Single atan(Single x) {
  return Single::fromFunctionResult(std::atan(x.toDouble()));
}

// A negative argument gives 0.
inline Single sqrt(Single x) {
  return x.isNegative() ? Single() : Single::fromFunctionResult(std::sqrt(x.toDouble()));
}

namespace literals {
// 1.56976_sg is the constant 1.56976 as the interpreter reads it; a constant it would read as
// double precision does not compile.
consteval Single operator""_sg(const char* text) {
  const std::optional<Single> value = Single::read(text);
  if (!value) throw "not a single-precision constant";
  return *value;
}
}  // namespace literals

}  // namespace zod::numeric
