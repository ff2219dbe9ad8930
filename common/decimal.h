// Exact decimal expansion of binary floating-point values, and rounding of
// it with halves away from zero. The record layer edits every number from
// these digits, so what a file holds never depends on a library's rounding.
#pragma once

#include <array>
#include <cstdint>

namespace mds {

// 10^k for the k that 64 bits hold.
inline constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}();

struct Decimal {
  // |value| = 0.digits[0] digits[1] ... digits[count-1] x 10^exponent, with
  // digits[0] not '0'; zero has count 0. Digits are the characters '0'-'9'.
  static constexpr int kMaxDigits = 800;
  char digits[kMaxDigits];
  int count = 0;
  int exponent = 0;
};

// The exact digits of |v|, v finite.
void exactDecimal(double v, Decimal& out);

// The first 17 significant digits of |v| exactly, with the exponent, for
// the magnitudes that 128-bit integers serve (1e-11 to 1e35) and zero:
// enough for every edit that rounds to 16 digits or fewer, and far quicker
// to find than the whole expansion. False for other values.
constexpr int kLeadingDigits = 17;
bool leadingDecimal(double v, Decimal& out);

// |v| x 10^p as q + f exactly, q an integer and 0 <= f < 1, with `half`
// telling whether f >= 1/2: for v zero or normal, p from 0 to 27 and q
// below 2^64, where 128-bit integers hold the product. False for others.
bool scaledDecimal(double v, int p, std::uint64_t& q, bool& half);

// Rounds the expansion to `keep` significant digits, halves away from zero,
// writing exactly `keep` digits (keep >= 1) to `out` and returning the
// exponent of the rounded value (one more than the input's when the digits
// carried into a new leading digit).
int roundDecimal(const Decimal& in, int keep, char* out);

}  // namespace mds
