/*
 * Turns the magnitude of a double into decimal digits; the sign is ignored throughout. A Decimal
 * stands for 0.d1d2d3... x 10^exponent, without trailing zeros, and zero has a count of 0.
 * exactDecimal gets every digit through a big integer, while leadingDecimal and scaledDecimal
 * manage with 128-bit arithmetic and return false outside their range. roundDecimal then cuts a
 * Decimal to a wanted number of digits.
 */
#include "decimal.h"

#include <array>
#include <bit>
#include <cstring>

namespace mds {
namespace {

// Enough 32-bit limbs for 2^53 x 5^1074, the largest product formed.
constexpr int kLimbs = 84;

// An unsigned integer in a fixed array. Zero is used == 0, the top limb in use is not 0, and limbs
// from used upwards hold no defined value.
struct Big {
  std::uint32_t limb[kLimbs];
  int used = 0;  // limbs in use, least significant first

  void set(std::uint64_t v) {
    used = 0;
    while (v != 0) {
      limb[used++] = static_cast<std::uint32_t>(v);
      v >>= 32;
    }
  }
  // The 64-bit step cannot overflow: (2^32 - 1)^2 plus a carry below 2^32 stays under 2^64. f must
  // not be 0, which would leave zero limbs at the top.
  void mulSmall(std::uint32_t f) {
    std::uint64_t carry = 0;
    for (int i = 0; i < used; ++i) {
      std::uint64_t t = static_cast<std::uint64_t>(limb[i]) * f + carry;
      limb[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limb[used++] = static_cast<std::uint32_t>(carry);
  }
  void shiftLeft(int bits) {
    int words = bits / 32;
    int rest = bits % 32;
    if (used == 0) return;
    // A shift by 70 is 6 bits and then 2 whole limbs. rest == 0 is left out because a 32-bit value
    // may not be shifted by 32.
    if (rest != 0) {
      std::uint32_t carry = 0;
      for (int i = 0; i < used; ++i) {
        std::uint32_t next = limb[i] >> (32 - rest);
        limb[i] = (limb[i] << rest) | carry;
        carry = next;
      }
      if (carry != 0) limb[used++] = carry;
    }
    if (words != 0) {
      std::memmove(limb + words, limb, sizeof(std::uint32_t) * used);
      std::memset(limb, 0, sizeof(std::uint32_t) * words);
      used += words;
    }
  }
  // Divides by 10^9 in place and returns the remainder.
  std::uint32_t divBillion() {
    // Long division from the top limb. rem stays below 10^9, so each quotient fits in 32 bits.
    std::uint64_t rem = 0;
    for (int i = used - 1; i >= 0; --i) {
      std::uint64_t cur = (rem << 32) | limb[i];
      limb[i] = static_cast<std::uint32_t>(cur / 1000000000u);
      rem = cur % 1000000000u;
    }
    while (used > 0 && limb[used - 1] == 0) --used;
    return static_cast<std::uint32_t>(rem);
  }
};

// Writes the decimal digits of the integer (no leading zeros); returns their count.
int integerDigits(Big& b, char* out) {
  // Digits come in groups of nine, and the last group may be padded with zeros, hence the spare
  // room. The division uses b up.
  char chunks[Decimal::kMaxDigits + 9];
  int n = 0;  // digits collected, least significant first
  while (b.used > 0) {
    std::uint32_t r = b.divBillion();
    for (int k = 0; k < 9; ++k) {
      chunks[n++] = static_cast<char>('0' + r % 10);
      r /= 10;
    }
  }
  while (n > 0 && chunks[n - 1] == '0') --n;
  for (int i = 0; i < n; ++i) out[i] = chunks[n - 1 - i];
  return n;
}

}  // namespace

// v must be finite. A fraction m / 2^k is written as m x 5^k / 10^k, so its digits are those of
// the integer m x 5^k: 6.25 is 25 / 2^2, giving 625 with k = 2 and exponent 1.
void exactDecimal(double v, Decimal& out) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e2;
  if (biased == 0) {
    e2 = -1074;
  } else {
    m |= std::uint64_t{1} << 52;
    e2 = biased - 1075;
  }
  if (m == 0) {
    out.count = 0;
    out.exponent = 0;
    return;
  }
  // Dropping factors of two keeps k, and with it the multiplications by five, as small as
  // possible.
  while ((m & 1) == 0 && e2 < 0) {
    m >>= 1;
    ++e2;
  }
  Big b;
  b.set(m);
  int k = 0;  // |v| = b / 10^k
  if (e2 >= 0) {
    b.shiftLeft(e2);
  } else {
    k = -e2;
    int left = k;
    while (left >= 13) {
      b.mulSmall(1220703125u);  // 5^13
      left -= 13;
    }
    std::uint32_t f = 1;
    while (left-- > 0) f *= 5;
    b.mulSmall(f);
  }
  // The exponent is taken before the zeros are stripped: 1200 gives the digits 12 and exponent 4.
  int n = integerDigits(b, out.digits);
  // Trailing zeros of the integer part carry no information for rounding.
  out.exponent = n - k;
  while (n > 0 && out.digits[n - 1] == '0') --n;
  out.count = n;
}

namespace {

// 5^k for the k that 64 bits hold.
constexpr auto kPowers5 = [] {
  std::array<std::uint64_t, 28> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 5;
  return p;
}();

}  // namespace

// Gives the first 17 digits cut off, not rounded, so roundDecimal finds the same digits here as
// from exactDecimal as long as keep is below 17. It covers roughly 10^-11 to 10^36.
bool leadingDecimal(double v, Decimal& out) {
  using Wide = unsigned __int128;
  constexpr std::uint64_t kLow = 10000000000000000u;  // 10^16
  constexpr std::uint64_t kHigh = 10 * kLow;
  if (v == 0.0) {
    out.count = 0;
    out.exponent = 0;
    return true;
  }
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0 || biased == 0x7FF) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e2 = biased - 1075;  // |v| = m x 2^e2
  // n = floor(|v| x 10^p), wanted with 17 digits. |v| lies in [2^b, 2^(b+1))
  // for b = e2 + 52, so p from floor(b log10 2) may be one too large.
  const int b = e2 + 52;
  int p = 16 - (b >= 0 ? b * 78913 >> 18 : -((-b * 78913 + 262143) >> 18));
  std::uint64_t n = 0;
  // For 10, b is 3 and p starts at 16; 10^17 is too large, so p drops to 15 and n is 10^16. The
  // limit on tries guarantees an end.
  for (int tries = 0;; ++tries) {
    if (p > 27 || p < -19 || tries == 3) return false;
    Wide t;
    if (p >= 0) {
      t = static_cast<Wide>(m) * kPowers5[p];  // below 2^116
      const int shift = p + e2;
      if (shift >= 0) {
        if (shift > 60) return false;
        t <<= shift;
      } else {
        t = -shift >= 128 ? 0 : t >> -shift;
      }
    } else {
      // m has 53 bits, so a shift of up to 74 stays within 128.
      if (e2 < 0 || e2 > 74) return false;
      t = (static_cast<Wide>(m) << e2) / kPowersOfTen[-p];
    }
    if (t < kLow) {
      ++p;
    } else if (t >= kHigh) {
      --p;
    } else {
      n = static_cast<std::uint64_t>(t);
      break;
    }
  }
  // The last nine digits and the first eight, each from 32 bits.
  std::uint32_t low = static_cast<std::uint32_t>(n % 1000000000u), high = static_cast<std::uint32_t>(n / 1000000000u);
  // n is at least 10^16, so the first digit is not 0 and the stripping of zeros stops there at the
  // latest.
  for (int i = kLeadingDigits - 1; i >= 8; --i, low /= 10) out.digits[i] = static_cast<char>('0' + low % 10);
  for (int i = 7; i >= 0; --i, high /= 10) out.digits[i] = static_cast<char>('0' + high % 10);
  int count = kLeadingDigits;
  while (out.digits[count - 1] == '0') --count;
  out.count = count;
  out.exponent = kLeadingDigits - p;
  return true;
}

bool scaledDecimal(double v, int p, std::uint64_t& q, bool& half) {
  using Wide = unsigned __int128;
  constexpr int kProductBits = 116;  // m below 2^53, 5^27 below 2^63
  if (p < 0 || p >= static_cast<int>(kPowers5.size())) return false;
  q = 0;
  half = false;
  if (v == 0.0) return true;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0 || biased == 0x7FF) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  // |v| x 10^p = m x 5^p x 2^shift.
  const Wide t = static_cast<Wide>(m) * kPowers5[static_cast<std::size_t>(p)];
  const int shift = p + biased - 1075;
  if (shift >= 0) {
    if (shift >= 64 || (t >> (64 - shift)) != 0) return false;
    q = static_cast<std::uint64_t>(t << shift);
    return true;
  }
  // The product is below 2^116, so after a longer shift the value is under one half and both
  // results stay 0.
  if (-shift > kProductBits) return true;
  const Wide whole = t >> -shift;
  if ((whole >> 64) != 0) return false;
  q = static_cast<std::uint64_t>(whole);
  half = ((t >> (-shift - 1)) & 1) != 0;
  return true;
}

// Rounds half up on the one digit after those kept. 9.97 to two digits turns 99 into 00, then 10
// with the exponent raised to 2. out gets no terminator and needs room for one digit even when
// keep is 0, as 0.7 then becomes 1.
int roundDecimal(const Decimal& in, int keep, char* out) {
  int exponent = in.exponent;
  for (int i = 0; i < keep; ++i) out[i] = i < in.count ? in.digits[i] : '0';
  if (keep < in.count && in.digits[keep] >= '5') {
    int i = keep - 1;
    while (i >= 0 && out[i] == '9') out[i--] = '0';
    if (i >= 0) {
      ++out[i];
    } else {
      out[0] = '1';
      ++exponent;
    }
  }
  return exponent;
}

}  // namespace mds
