// The sources of the digits that numbers are edited from: the exact
// expansion, its first 17 digits found with 128-bit integers, which stand
// in for it in every edit that reads no further, and the value scaled by a
// power of ten as an integer with its rounding, for the edits of a few
// digits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/decimal.h"

namespace {

using mds::Decimal;

struct Rounded {
  std::string digits;
  int exponent;
};

Rounded rounded(const Decimal& d, int keep) {
  if (keep < 1) return {std::string(1, d.count > 0 ? d.digits[0] : '0'), d.exponent};
  std::string out(static_cast<std::size_t>(keep), '0');
  int exponent = mds::roundDecimal(d, keep, out.data());
  return {out, exponent};
}

// Values of every kind an edit meets: random magnitudes, the neighbours of
// powers of ten and of halves, short decimals, extremes.
std::vector<double> values() {
  std::vector<double> v = {1.0,     0.5,     1.5,      2.5,     0.125,   1234567.125, 9.9999999995,
                           0.99999999999999989, 999999999.5, 1e-300,  5e-324,  1.7976931348623157e308,
                           0.1,     0.3,     1.497935, 123456789.0, 99999.99999, 0.000123456789};
  for (int e = -307; e <= 308; ++e) {
    const double p = std::stod("1e" + std::to_string(e));
    v.push_back(p);
    v.push_back(std::nextafter(p, 0.0));
    v.push_back(std::nextafter(p, 2 * p));
    v.push_back(5 * p);
    v.push_back(std::nextafter(5 * p, 0.0));
  }
  std::mt19937_64 gen(17);
  std::uniform_real_distribution<double> mag(-40.0, 40.0);
  for (int k = 0; k < 20000; ++k) v.push_back(std::pow(10.0, mag(gen)) * (k % 2 ? -1 : 1));
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int k = 0; k < 5000; ++k) v.push_back(std::bit_cast<double>(bits(gen)));
  std::erase_if(v, [](double x) { return !std::isfinite(x); });
  return v;
}

TEST(Decimal, LeadingDigitsAreThoseOfTheExactExpansion) {
  for (double x : values()) {
    Decimal exact, leading;
    mds::exactDecimal(x, exact);
    if (!mds::leadingDecimal(x, leading)) {
      EXPECT_FALSE(std::fabs(x) >= 1e-10 && std::fabs(x) <= 1e34) << x;
      continue;
    }
    ASSERT_EQ(leading.exponent, exact.exponent) << x;
    ASSERT_EQ(leading.count == 0, exact.count == 0) << x;
    std::string want(exact.digits, static_cast<std::size_t>(exact.count));
    want.resize(mds::kLeadingDigits, '0');
    std::string got(leading.digits, static_cast<std::size_t>(leading.count));
    got.resize(mds::kLeadingDigits, '0');
    ASSERT_EQ(got, want) << x;
    for (int keep = -3; keep < mds::kLeadingDigits; ++keep) {
      const Rounded a = rounded(leading, keep), b = rounded(exact, keep);
      ASSERT_EQ(a.digits, b.digits) << x << " keep " << keep;
      ASSERT_EQ(a.exponent, b.exponent) << x << " keep " << keep;
    }
  }
}

// |x| x 10^p from the exact expansion: the integer part in decimal digits,
// and whether the fraction is a half or more.
struct Scaled {
  std::string whole;
  bool half;
};

Scaled scaledFromExpansion(const Decimal& d, int p) {
  const int point = d.count == 0 ? 0 : d.exponent + p;  // digits before the point
  auto digit = [&](int i) { return i >= 0 && i < d.count ? d.digits[i] : '0'; };
  std::string whole;
  for (int i = 0; i < point; ++i) whole.push_back(digit(i));
  if (whole.empty()) whole = "0";
  return {whole, point >= 0 && digit(point) >= '5'};
}

TEST(Decimal, ScaledValuesAreTheIntegerPartsOfTheExactExpansion) {
  int served = 0;
  for (double x : values()) {
    Decimal exact;
    mds::exactDecimal(x, exact);
    for (int p = -1; p <= 28; ++p) {
      std::uint64_t q = 7;
      bool half = false;
      const bool ok = mds::scaledDecimal(x, p, q, half);
      const Scaled want = p >= 0 ? scaledFromExpansion(exact, p) : Scaled{"", false};
      // Every normal value whose scaled integer part is below 2^63 is served.
      const bool small = p >= 0 && p <= 27 && want.whole.size() <= 18;
      if (small && (x == 0.0 || std::isnormal(x))) {
        ASSERT_TRUE(ok) << x << " p " << p;
      }
      if (!ok) continue;
      ++served;
      ASSERT_GE(p, 0);
      ASSERT_EQ(std::to_string(q), want.whole) << x << " p " << p;
      ASSERT_EQ(half, want.half) << x << " p " << p;
    }
  }
  EXPECT_GT(served, 100000);
}

}  // namespace
