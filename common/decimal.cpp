/*
 * Expands a double into its exact decimal digits and rounds such an expansion, using integer
 * arithmetic only. exactDecimal splits the bits into m x 2^e2, forms a big integer b with |v| = b
 * / 10^k, and peels off its digits; roundDecimal then works on those digits alone.
 */
#include "decimal.h"

#include <bit>
#include <cstring>

namespace mds {
namespace {

// Enough 32-bit limbs for 2^53 x 5^1074, the largest product formed.
constexpr int kLimbs = 84;

// Unsigned integer in base 2^32. Limbs at and above used are uninitialised, and zero is used == 0;
// the operations do not check against kLimbs.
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
    // A shift by 32 - rest with rest 0 would be undefined for a 32-bit limb, so whole-word shifts
    // skip this part.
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
  // Digits arrive nine at a time, so the last chunk can bring leading zeros that need the extra
  // room before they are trimmed.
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

void exactDecimal(double v, Decimal& out) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e2;
  // Subnormals have no hidden leading bit and share one fixed exponent.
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
  // Dropping factors of two keeps k small: 0.5 reduces to m = 1, e2 = -1.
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
    // Since m / 2^k equals m x 5^k / 10^k, multiplying by 5^k is exact. For 0.5, k = 1 and b = 5,
    // giving digit 5 with exponent 0.
    k = -e2;
    int left = k;
    // 5^13 is the largest power of five that fits 32 bits.
    while (left >= 13) {
      b.mulSmall(1220703125u);  // 5^13
      left -= 13;
    }
    std::uint32_t f = 1;
    while (left-- > 0) f *= 5;
    b.mulSmall(f);
  }
  int n = integerDigits(b, out.digits);
  // Trailing zeros of the integer part carry no information for rounding.
  out.exponent = n - k;
  while (n > 0 && out.digits[n - 1] == '0') --n;
  out.count = n;
}

int roundDecimal(const Decimal& in, int keep, char* out) {
  int exponent = in.exponent;
  for (int i = 0; i < keep; ++i) out[i] = i < in.count ? in.digits[i] : '0';
  // One digit decides, because the expansion is exact. With 9.75 and keep = 1, the 7 rounds up,
  // the 9 turns to 0, and the result is digit 1 with exponent 2, that is 10.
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
