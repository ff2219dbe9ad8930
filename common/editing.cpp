#include "editing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/decimal.h"

namespace mds {
namespace {

void stars(std::string& out, int w) { out.append(static_cast<std::size_t>(w), '*'); }

// Needs len <= w; a negative difference would become a huge unsigned count.
void rightJustify(std::string& out, const char* text, int len, int w) {
  out.append(static_cast<std::size_t>(w - len), ' ');
  out.append(text, static_cast<std::size_t>(len));
}

}  // namespace

void editInteger(std::string& out, std::int32_t v, int w) {
  char buf[16];
  int n = 0;
  // The widest negative 32-bit value has no positive 32-bit counterpart, so the sign is removed in
  // 64 bits.
  std::int64_t x = v;
  bool neg = x < 0;
  if (neg) x = -x;
  do {
    buf[15 - n++] = static_cast<char>('0' + x % 10);
    x /= 10;
  } while (x != 0);
  if (neg) buf[15 - n++] = '-';
  if (n > w) return stars(out, w);
  rightJustify(out, buf + 16 - n, n, w);
}

namespace {

// A value rounded for an edit: the digits r[0] to r[count - 1], standing
// for 0.r x 10^exponent, the first not 0 but for zero (no digits, or zeros
// only).
struct Rounded {
  char r[Decimal::kMaxDigits + 2];
  int count = 0;
  int exponent = 0;
};

// The number of digits of n, none for 0.
int digitCount(std::uint64_t n) {
  // From the bits of n, its digits or one too many.
  int count = (std::bit_width(n) * 1233 >> 12) + 1;
  if (count > 1 && n < kPowersOfTen[static_cast<std::size_t>(count - 1)]) --count;
  return n == 0 ? 0 : count;
}

// The value n x 10^-places.
void roundedOf(std::uint64_t n, int places, Rounded& out) {
  const int count = digitCount(n);
  out.count = count;
  out.exponent = count == 0 ? 0 : count - places;
  for (char* p = out.r + count; n != 0; n /= 10) *--p = static_cast<char>('0' + n % 10);
}

// |v| rounded at the 10^-d place by 128-bit arithmetic, where it serves:
// n x 10^-d.
bool quickFixed(double v, int d, std::uint64_t& n) {
  bool half;
  if (!scaledDecimal(v, d, n, half) || n == UINT64_MAX) return false;
  if (half) ++n;
  return true;
}

// |v| (not zero) rounded to d significant digits by 128-bit arithmetic,
// where it serves: n x 10^(e-d) for the exponent e of |v| itself, 10^(e-1)
// <= |v| < 10^e (n is 10^d where the rounding carries into a new digit).
bool quickSignificant(double v, int d, std::uint64_t& n, int& e) {
  constexpr int kMostDigits = 17;
  if (v == 0.0 || d < 1 || d > kMostDigits) return false;
  // 2^b <= |v| < 2^(b+1) for normal v; e from b may be one too small.
  const int b = static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7FF) - 1023;
  e = (b * 78913 >> 18) + 1;
  bool half;
  for (int tries = 0; tries < 3; ++tries) {
    if (!scaledDecimal(v, d - e, n, half)) return false;
    if (n >= kPowersOfTen[static_cast<std::size_t>(d)]) {
      ++e;
    } else if (n < kPowersOfTen[static_cast<std::size_t>(d - 1)]) {
      --e;
    } else {
      if (half) ++n;
      return true;
    }
  }
  return false;
}

// The digits of v for an edit that keeps keep(exponent) significant digits
// and so reads one more (only the first when it keeps none): the leading
// ones where they reach that far, else the whole expansion.
template <class Keep>
void digitsFor(double v, Decimal& dec, Keep keep) {
  if (!leadingDecimal(v, dec) || std::max(keep(dec.exponent), 0) + 1 > kLeadingDigits) exactDecimal(v, dec);
}

// dec rounded at the 10^-d place.
void roundFixed(const Decimal& dec, int d, Rounded& out) {
  int keep = dec.exponent + d;  // significant digits down to the 10^-d place
  out.count = 0;
  out.exponent = 0;
  if (dec.count > 0 && keep > 0) {
    if (keep > Decimal::kMaxDigits) keep = Decimal::kMaxDigits;
    out.exponent = roundDecimal(dec, keep, out.r);
    out.count = keep;
  } else if (dec.count > 0 && keep == 0 && dec.digits[0] >= '5') {
    out.r[0] = '1';
    out.count = 1;
    out.exponent = -d + 1;
  }
}

// dec rounded to d significant digits, all d of them in r (zeros for zero).
void roundSignificant(const Decimal& dec, int d, Rounded& out) {
  out.exponent = 0;
  if (dec.count == 0 || d == 0) {
    for (int i = 0; i < d && i < Decimal::kMaxDigits; ++i) out.r[i] = '0';
    if (dec.count > 0) out.exponent = dec.digits[0] >= '5' ? dec.exponent + 1 : dec.exponent;
  } else {
    out.exponent = roundDecimal(dec, d > Decimal::kMaxDigits ? Decimal::kMaxDigits : d, out.r);
  }
  out.count = d;
}

// The digits r[from] to r[to - 1] of a rounded value written at p, 0 where
// it has none; returns the end.
char* digitsOf(const Rounded& v, int from, int to, char* p) {
  int i = from;
  for (; i < to && i < 0; ++i) *p++ = '0';
  for (const int stop = std::min(to, v.count); i < stop; ++i) *p++ = v.r[i];
  for (; i < to; ++i) *p++ = '0';
  return p;
}

// An F field of w characters with intDigits digits before the point and d
// after, appended to out as blanks with the sign and the 0 before the point
// in place; returns where the digits start, or null when they do not fit
// (the field is then stars). neg is taken from the value before rounding;
// negative zero has no sign.
char* fixedField(std::string& out, bool neg, int intDigits, int w, int d) {
  int len = (neg ? 1 : 0) + intDigits + 1 + d;
  bool zeroBefore = intDigits == 0;
  if (zeroBefore) {
    if (len + 1 <= w)
      ++len;
    else
      zeroBefore = false;
  }
  if (len > w) {
    stars(out, w);
    return nullptr;
  }
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(w), ' ');
  char* p = out.data() + start + (w - len);
  if (neg) *p++ = '-';
  if (zeroBefore) *p++ = '0';
  return p;
}

void fixedOf(std::string& out, const Rounded& rounded, bool neg, int w, int d) {
  const int exponent = rounded.exponent;
  const int intDigits = exponent > 0 ? exponent : 0;
  char* p = fixedField(out, neg, intDigits, w, d);
  if (p == nullptr) return;
  p = digitsOf(rounded, exponent - intDigits, exponent, p);
  *p++ = '.';
  digitsOf(rounded, exponent, exponent + d, p);
}

// The F field of n x 10^-d, written from its last digit back.
void fixedOf(std::string& out, std::uint64_t n, bool neg, int w, int d) {
  const int intDigits = std::max(digitCount(n) - d, 0);
  char* p = fixedField(out, neg, intDigits, w, d);
  if (p == nullptr) return;
  p += intDigits + 1 + d;
  for (int k = 0; k < d; ++k, n /= 10) *--p = static_cast<char>('0' + n % 10);
  *--p = '.';
  for (int k = 0; k < intDigits; ++k, n /= 10) *--p = static_cast<char>('0' + n % 10);
}

void exponentOf(std::string& out, const Rounded& rounded, bool neg, int w, int d, char letter) {
  const char* r = rounded.r;
  const int exponent = rounded.exponent;
  char expText[6];
  int expLen;
  int mag = exponent < 0 ? -exponent : exponent;
  char sign = exponent < 0 ? '-' : '+';
  if (mag <= 99) {
    expText[0] = letter;
    expText[1] = sign;
    expText[2] = static_cast<char>('0' + mag / 10);
    expText[3] = static_cast<char>('0' + mag % 10);
    expLen = 4;
  } else if (mag <= 999) {
    expText[0] = sign;
    expText[1] = static_cast<char>('0' + mag / 100);
    expText[2] = static_cast<char>('0' + mag / 10 % 10);
    expText[3] = static_cast<char>('0' + mag % 10);
    expLen = 4;
  } else {
    return stars(out, w);
  }
  int len = (neg ? 1 : 0) + 2 + d + expLen;
  bool zeroBefore = true;
  if (len > w) {
    if (len - 1 == w) {
      zeroBefore = false;
      --len;
    } else {
      return stars(out, w);
    }
  }
  out.append(static_cast<std::size_t>(w - len), ' ');
  if (neg) out.push_back('-');
  if (zeroBefore) out.push_back('0');
  out.push_back('.');
  for (int i = 0; i < d; ++i) out.push_back(i < Decimal::kMaxDigits ? r[i] : '0');
  out.append(expText, static_cast<std::size_t>(expLen));
}

}  // namespace

void editFixed(std::string& out, double v, int w, int d) {
  if (!std::isfinite(v)) return stars(out, w);
  std::uint64_t n;
  if (quickFixed(v, d, n)) return fixedOf(out, n, v < 0.0, w, d);
  Decimal dec;
  digitsFor(v, dec, [d](int exponent) { return exponent + d; });
  Rounded r;
  roundFixed(dec, d, r);
  fixedOf(out, r, v < 0.0, w, d);
}

void editExponent(std::string& out, double v, int w, int d, char letter) {
  if (!std::isfinite(v)) return stars(out, w);
  Rounded r;
  std::uint64_t n;
  int e;
  if (quickSignificant(v, d, n, e)) {
    roundedOf(n, d - e, r);
  } else {
    Decimal dec;
    digitsFor(v, dec, [d](int) { return d; });
    roundSignificant(dec, d, r);
  }
  exponentOf(out, r, v < 0.0, w, d, letter);
}

void editScientific(std::string& out, double v, int w) {
  if (!std::isfinite(v)) return stars(out, w);
  Decimal dec;
  exactDecimal(v, dec);
  char r[Decimal::kMaxDigits + 2];
  // Columns besides the decimals: the sign's (kept for positive values
  // too), the leading digit, the point, E, the exponent's sign and digits.
  for (int expDigits = 2; expDigits <= 3; ++expDigits) {
    const int decimals = w - 5 - expDigits;
    if (decimals < 0 || decimals + 1 > Decimal::kMaxDigits) break;
    int exponent = 0;
    if (dec.count == 0)
      std::fill(r, r + decimals + 1, '0');
    else
      exponent = roundDecimal(dec, decimals + 1, r) - 1;
    const int mag = exponent < 0 ? -exponent : exponent;
    if (mag > (expDigits == 2 ? 99 : 999)) continue;
    out.append(v < 0.0 ? "-" : " ");
    out.push_back(r[0]);
    out.push_back('.');
    out.append(r + 1, static_cast<std::size_t>(decimals));
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    if (expDigits == 3) out.push_back(static_cast<char>('0' + mag / 100));
    out.push_back(static_cast<char>('0' + mag / 10 % 10));
    out.push_back(static_cast<char>('0' + mag % 10));
    return;
  }
  stars(out, w);
}

void editGeneral(std::string& out, double v, int w, int d) {
  if (!std::isfinite(v)) return stars(out, w);
  // Both forms keep d significant digits; the form is chosen by the
  // exponent of v before rounding.
  std::uint64_t n;
  int e;
  const bool quick = quickSignificant(v, d, n, e);
  Decimal dec;
  if (!quick) {
    digitsFor(v, dec, [d](int) { return d; });
    e = dec.exponent;
  }
  Rounded r;
  if ((!quick && dec.count == 0) || e < 0 || e > d || w <= 4) {
    if (quick)
      roundedOf(n, d - e, r);
    else
      roundSignificant(dec, d, r);
    return exponentOf(out, r, v < 0.0, w, d, 'E');
  }
  std::size_t start = out.size();
  if (quick) {
    fixedOf(out, n, v < 0.0, w - 4, d - e);
  } else {
    roundFixed(dec, d - e, r);
    fixedOf(out, r, v < 0.0, w - 4, d - e);
  }
  if (out[start] == '*') {
    out.resize(start);
    return stars(out, w);
  }
  out.append(4, ' ');
}

void editText(std::string& out, std::string_view item, int w) {
  if (w < 0) {
    out.append(item);
  } else if (static_cast<std::size_t>(w) >= item.size()) {
    // A short item is padded on the left, while a long one keeps its first w characters.
    out.append(static_cast<std::size_t>(w) - item.size(), ' ');
    out.append(item);
  } else {
    out.append(item.substr(0, static_cast<std::size_t>(w)));
  }
}

namespace {

// The field as a number: sign, digits, point, digits, exponent. Fills a
// text for strtod; false when the field holds anything else.
bool numberText(std::string_view field, int implied, bool integer, std::string& text) {
  // The digits go straight into the text, after its sign.
  text.clear();
  bool neg = false;
  bool point = false;
  bool anyDigit = false;
  long exp = 0;
  std::size_t i = 0;
  auto skip = [&] {
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  };
  skip();
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) neg = field[i++] == '-';
  if (neg) text.push_back('-');
  int fracDigits = 0;
  for (; i < field.size(); ++i) {
    char c = field[i];
    if (c == ' ' || c == '\t') continue;
    if (c >= '0' && c <= '9') {
      text.push_back(c);
      anyDigit = true;
      if (point) ++fracDigits;
    } else if (c == '.' && !point && !integer) {
      point = true;
    } else {
      break;
    }
  }
  if (i < field.size()) {
    if (integer) return false;
    char c = field[i];
    bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd';
    if (!letter && c != '+' && c != '-') return false;
    if (letter) ++i;
    skip();
    bool eneg = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) eneg = field[i++] == '-';
    bool expDigit = false;
    for (; i < field.size(); ++i) {
      char e = field[i];
      if (e == ' ' || e == '\t') continue;
      if (e < '0' || e > '9') return false;
      expDigit = true;
      if (exp < 100000) exp = exp * 10 + (e - '0');
    }
    if (!expDigit) return false;
    if (eneg) exp = -exp;
  }
  if (!anyDigit) text.push_back('0');
  if (!point) fracDigits = implied;
  char power[24];
  power[0] = 'e';
  const std::to_chars_result r = std::to_chars(power + 1, power + sizeof power, exp - fracDigits);
  text.append(power, r.ptr);
  return true;
}

// The value of a number of at most 15 significant digits m and a power of
// ten of at most 22: the product or quotient of two doubles that hold them
// exactly, so rounded once as strtod rounds the number. False for others.
constexpr int kQuickDigits = 15;
bool quickValue(bool neg, std::uint64_t m, int digits, int exponent, double& x) {
  constexpr int kPowers = 22;
  static constexpr auto kTens = [] {
    std::array<double, kPowers + 1> t{};
    t[0] = 1.0;
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10.0;
    return t;
  }();
  if (digits > kQuickDigits || exponent < -kPowers || exponent > kPowers) return false;
  const double value = static_cast<double>(m);
  x = exponent >= 0 ? value * kTens[static_cast<std::size_t>(exponent)] : value / kTens[static_cast<std::size_t>(-exponent)];
  if (neg) x = -x;
  return true;
}

// The same for a number text as numberText writes it.
bool quickValue(std::string_view text, double& x) {
  std::size_t i = 0;
  const bool neg = text[i] == '-';
  if (neg) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  std::uint64_t m = 0;
  int digits = 0;
  for (; i < text.size() && text[i] != 'e' && digits <= kQuickDigits; ++i, ++digits)
    m = m * 10 + static_cast<std::uint64_t>(text[i] - '0');
  if (digits > kQuickDigits || i == text.size()) return false;
  int exponent = 0;
  const std::from_chars_result r = std::from_chars(text.data() + i + 1, text.data() + text.size(), exponent);
  return r.ec == std::errc() && quickValue(neg, m, digits, exponent, x);
}

// The same read straight from a field of blanks, a sign, digits and a
// point; false for any other field, which numberText takes.
bool plainValue(std::string_view field, int implied, double& x) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  const bool neg = i < field.size() && field[i] == '-';
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  std::uint64_t m = 0;
  int digits = 0;  // from the first that is not 0
  int decimals = 0;
  bool point = false;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c >= '0' && c <= '9') {
      if (digits > kQuickDigits) return false;
      if (m != 0 || c != '0') ++digits;
      m = m * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c != ' ' && c != '\t') {
      return false;
    }
  }
  return quickValue(neg, m, digits, point ? -decimals : -implied, x);
}

}  // namespace

bool readIntegerField(std::string_view field, std::int32_t& v) {
  std::string text;
  if (!numberText(field, 0, true, text)) return false;
  // In integer mode the text ends in e0, which is cut off before strtoll.
  text.resize(text.find('e'));
  // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
  // would reject a good field.
  errno = 0;
  char* end = nullptr;
  long long x = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || x > std::numeric_limits<std::int32_t>::max() ||
      x < std::numeric_limits<std::int32_t>::min())
    return false;
  v = static_cast<std::int32_t>(x);
  return true;
}

bool readRealField(std::string_view field, int implied, double& v) {
  if (plainValue(field, implied, v)) return true;
  std::string text;
  if (!numberText(field, implied, false, text)) return false;
  double x = 0.0;
  if (!quickValue(text, x)) x = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(x)) return false;
  v = x;
  return true;
}

bool readSingleField(std::string_view field, int implied, float& v) {
  std::string text;
  if (!numberText(field, implied, false, text)) return false;
  // Converting straight to float rounds once; going through double could round twice.
  float x = std::strtof(text.c_str(), nullptr);
  if (!std::isfinite(x)) return false;
  v = x;
  return true;
}

}  // namespace mds
