#include "editing.h"

#include <algorithm>
#include <array>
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

void rightJustify(std::string& out, const char* text, int len, int w) {
  out.append(static_cast<std::size_t>(w - len), ' ');
  out.append(text, static_cast<std::size_t>(len));
}

// Digit of the rounded value at decimal position j (the 10^j place).
char digitAt(const char* r, int count, int exponent, int j) {
  int index = exponent - 1 - j;
  return index >= 0 && index < count ? r[index] : '0';
}

}  // namespace

void editInteger(std::string& out, std::int32_t v, int w) {
  char buf[16];
  int n = 0;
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

// neg is taken from the value before rounding; negative zero has no sign.
void fixedOf(std::string& out, const Decimal& dec, bool neg, int w, int d) {
  char r[Decimal::kMaxDigits + 2];
  int count = 0;
  int exponent = 0;
  int keep = dec.exponent + d;  // significant digits down to the 10^-d place
  if (dec.count > 0 && keep > 0) {
    if (keep > Decimal::kMaxDigits) keep = Decimal::kMaxDigits;
    exponent = roundDecimal(dec, keep, r);
    count = keep;
  } else if (dec.count > 0 && keep == 0 && dec.digits[0] >= '5') {
    r[0] = '1';
    count = 1;
    exponent = -d + 1;
  }
  int intDigits = exponent > 0 ? exponent : 0;
  int len = (neg ? 1 : 0) + intDigits + 1 + d;
  bool zeroBefore = intDigits == 0;
  if (zeroBefore) {
    if (len + 1 <= w)
      ++len;
    else
      zeroBefore = false;
  }
  if (len > w) return stars(out, w);
  // The field written in place: blanks, sign, digits, point, decimals.
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(w), ' ');
  char* p = out.data() + start + (w - len);
  if (neg) *p++ = '-';
  if (zeroBefore) *p++ = '0';
  for (int j = intDigits - 1; j >= 0; --j) *p++ = digitAt(r, count, exponent, j);
  *p++ = '.';
  for (int j = -1; j >= -d; --j) *p++ = digitAt(r, count, exponent, j);
}

void exponentOf(std::string& out, const Decimal& dec, bool neg, int w, int d, char letter) {
  char r[Decimal::kMaxDigits + 2];
  int exponent = 0;
  if (dec.count == 0 || d == 0) {
    for (int i = 0; i < d && i < Decimal::kMaxDigits; ++i) r[i] = '0';
    if (dec.count > 0) exponent = dec.digits[0] >= '5' ? dec.exponent + 1 : dec.exponent;
  } else {
    exponent = roundDecimal(dec, d > Decimal::kMaxDigits ? Decimal::kMaxDigits : d, r);
  }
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

// The digits of v for an edit that keeps keep(exponent) significant digits
// and so reads one more (only the first when it keeps none): the leading
// ones where they reach that far, else the whole expansion.
template <class Keep>
void digitsFor(double v, Decimal& dec, Keep keep) {
  if (!leadingDecimal(v, dec) || std::max(keep(dec.exponent), 0) + 1 > kLeadingDigits) exactDecimal(v, dec);
}

}  // namespace

void editFixed(std::string& out, double v, int w, int d) {
  if (!std::isfinite(v)) return stars(out, w);
  Decimal dec;
  digitsFor(v, dec, [d](int exponent) { return exponent + d; });
  fixedOf(out, dec, v < 0.0, w, d);
}

void editExponent(std::string& out, double v, int w, int d, char letter) {
  if (!std::isfinite(v)) return stars(out, w);
  Decimal dec;
  digitsFor(v, dec, [d](int) { return d; });
  exponentOf(out, dec, v < 0.0, w, d, letter);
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
  Decimal dec;
  // Both forms keep d significant digits.
  digitsFor(v, dec, [d](int) { return d; });
  int e = dec.exponent;
  if (dec.count == 0 || e < 0 || e > d || w <= 4) return exponentOf(out, dec, v < 0.0, w, d, 'E');
  std::size_t start = out.size();
  fixedOf(out, dec, v < 0.0, w - 4, d - e);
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

// The value of a number text of at most 15 significant digits and a power
// of ten of at most 22: the product or quotient of two doubles that hold
// them exactly, so rounded once as strtod rounds the text. False for others.
bool quickValue(std::string_view text, double& x) {
  constexpr int kDigits = 15;
  constexpr int kPowers = 22;
  static constexpr auto kTens = [] {
    std::array<double, kPowers + 1> t{};
    t[0] = 1.0;
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10.0;
    return t;
  }();
  std::size_t i = 0;
  const bool neg = text[i] == '-';
  if (neg) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  std::uint64_t m = 0;
  int digits = 0;
  for (; i < text.size() && text[i] != 'e'; ++i, ++digits) m = m * 10 + static_cast<std::uint64_t>(text[i] - '0');
  if (digits > kDigits || i == text.size()) return false;
  int exponent = 0;
  const std::from_chars_result r = std::from_chars(text.data() + i + 1, text.data() + text.size(), exponent);
  if (r.ec != std::errc() || exponent < -kPowers || exponent > kPowers) return false;
  const double value = static_cast<double>(m);
  x = exponent >= 0 ? value * kTens[static_cast<std::size_t>(exponent)] : value / kTens[static_cast<std::size_t>(-exponent)];
  if (neg) x = -x;
  return true;
}

}  // namespace

bool readIntegerField(std::string_view field, std::int32_t& v) {
  std::string text;
  if (!numberText(field, 0, true, text)) return false;
  text.resize(text.find('e'));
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
  float x = std::strtof(text.c_str(), nullptr);
  if (!std::isfinite(x)) return false;
  v = x;
  return true;
}

}  // namespace mds
