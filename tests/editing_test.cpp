// Field editing on output and input, and the record rules of layouts.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <vector>
#include <string>

#include "common/decimal.h"
#include "common/editing.h"
#include "drive.h"

namespace {

using mds::editExponent;
using mds::editFixed;
using mds::editGeneral;
using mds::editInteger;

// Checks the text that numbers take in fixed-width fields and the values read back from such
// fields. Short helpers wrap the output edits so that a call returns the field as a string, and
// tables of cases compare these strings exactly. Broader checks follow: a file of fields from
// another editor, and random values whose expected digits wanted() derives from the exact decimal
// expansion while shownIn() reads the digits back out of the field. Input edits are held to the
// bits that strtod gives for the same number.
std::string G(double v, int w, int d) {
  std::string s;
  editGeneral(s, v, w, d);
  return s;
}
std::string F(double v, int w, int d) {
  std::string s;
  editFixed(s, v, w, d);
  return s;
}
// The exponent letter is fixed as D here; the general edit writes E.
std::string D(double v, int w, int d) {
  std::string s;
  editExponent(s, v, w, d, 'D');
  return s;
}
std::string I(int v, int w) {
  std::string s;
  editInteger(s, v, w);
  return s;
}

// v is edited in w characters with d digits, and want is the complete field, blanks included. The
// general and the fixed tables share this layout.
struct Case {
  const char* what;
  double v;
  int w, d;
  const char* want;
};

TEST(OutputEditing, General) {
  // Values from 0.1 up to but not including 10^d take the F form with d significant digits and
  // four blanks where the exponent would stand: pi in 12, 5 is two blanks, 3.1416, four blanks.
  // The unrounded value decides, so 99999.7 stays in F form though it shows as 100000., and
  // 0.0999999999 keeps its exponent though it shows as 0.10000. An exponent of three digits drops
  // the letter to keep its four places.
  const Case cases[] = {
      {"pi", 3.14159, 12, 5, "  3.1416    "},
      {"a half", 0.5, 12, 5, " 0.50000    "},
      {"F form with the point", 12345.6, 12, 5, "  12346.    "},
      {"zero in exponent form", 0.0, 12, 5, " 0.00000E+00"},
      {"negative zero is zero", -0.0, 12, 5, " 0.00000E+00"},
      {"large", 1234567.0, 12, 5, " 0.12346E+07"},
      {"wide F form", 1234567.0, 16, 9, "  1234567.00    "},
      {"ten to the tenth", 1e10, 16, 9, " 0.100000000E+11"},
      {"choice before rounding", 99999.7, 12, 5, " 100000.    "},
      {"0.1 is F form", 0.1, 12, 5, " 0.10000    "},
      {"below 0.1", 0.09999, 12, 5, " 0.99990E-01"},
      {"negative large fills the field", -123456.0, 12, 5, "-0.12346E+06"},
      {"negative half", -0.5, 12, 5, "-0.50000    "},
      {"mantissa renormalised", 0.0999999999, 12, 5, " 0.10000E+00"},
      {"three-digit exponent", 1e-101, 12, 5, " 0.10000-100"},
      {"three-digit positive exponent", 1.5e200, 12, 5, " 0.15000+201"},
      {"G10.4 of zero", 0.0, 10, 4, "0.0000E+00"},
      {"G10.4 negative", -2.5, 10, 4, "-2.500    "},
      {"G10.4 negative small drops the zero", -0.001234, 10, 4, "-.1234E-02"},
      {"G12.2", 75.0, 12, 2, "     75.    "},
      {"G14.7", 1.0 / 3.0, 14, 7, " 0.3333333    "},
      {"single precision tenth", static_cast<double>(0.1f), 16, 9, " 0.100000001    "},
      {"halves away from zero", 0.125, 12, 2, "    0.13    "},
      {"negative halves away from zero", -0.125, 12, 2, "   -0.13    "},
      {"infinity", std::numeric_limits<double>::infinity(), 12, 5, "************"},
      {"NaN", std::nan(""), 12, 5, "************"},
  };
  for (const Case& c : cases) EXPECT_EQ(G(c.v, c.w, c.d), c.want) << c.what;
}

TEST(OutputEditing, Fixed) {
  // A field that is too narrow by one character gives up the zero before the point; beyond that it
  // turns into asterisks. The value a double really holds is what gets rounded: 0.125 is an exact
  // half and goes up to 0.13, while the double for 1.005 lies slightly lower and gives 1.00. A
  // negative value that rounds to zero keeps its sign, negative zero has none.
  const Case cases[] = {
      {"overflow", 1234.567, 6, 2, "******"},
      {"leading zero dropped when one short", -0.5, 6, 4, "-.5000"},
      {"leading zero kept", 0.5, 7, 4, " 0.5000"},
      {"too narrow even without the zero", -0.5, 5, 4, "*****"},
      {"small negative keeps its sign", -0.001, 6, 2, " -0.00"},
      {"negative zero has no sign", -0.0, 6, 2, "  0.00"},
      {"zero", 0.0, 6, 2, "  0.00"},
      {"halves away from zero", 2.5, 4, 0, "  3."},
      {"exact binary value decides", 0.125, 6, 2, "  0.13"},
      {"1.005 is below the half", 1.005, 6, 2, "  1.00"},
      {"rounds up into a new digit", 9.996, 6, 2, " 10.00"},
      {"rounds up from below the last place", 0.006, 6, 2, "  0.01"},
      {"rounds down to zero", 0.004, 6, 2, "  0.00"},
      {"F10.3", -12.3456, 10, 3, "   -12.346"},
      {"large integer part", 123456789012.0, 16, 2, " 123456789012.00"},
      {"infinity", std::numeric_limits<double>::infinity(), 6, 2, "******"},
  };
  for (const Case& c : cases) EXPECT_EQ(F(c.v, c.w, c.d), c.want) << c.what;
}

TEST(OutputEditing, Exponent) {
  // Sign, zero, point, twelve digits and a four-character exponent need exactly 19 places. At 18
  // the zero goes, at 17 a negative value no longer fits.
  EXPECT_EQ(D(1234.5678, 19, 12), " 0.123456780000D+04");
  EXPECT_EQ(D(0.0, 19, 12), " 0.000000000000D+00");
  EXPECT_EQ(D(-1.0, 19, 12), "-0.100000000000D+01");
  EXPECT_EQ(D(-1.0, 18, 12), "-.100000000000D+01");
  EXPECT_EQ(D(-1.0, 17, 12), "*****************");
  // More digits than the exact expansion holds: zeros fill the rest.
  EXPECT_EQ(D(0.0, 1007, 1000), " 0." + std::string(1000, '0') + "D+00");
  // One half has the single digit 5, so the 999 places behind it must be filled with zeros.
  EXPECT_EQ(D(0.5, 1007, 1000), " 0.5" + std::string(999, '0') + "D+00");
}

// The form a spreadsheet reads: one digit before the point, as many
// decimals as the field leaves, two exponent digits or three.
TEST(OutputEditing, Scientific) {
  auto S = [](double v, int w) {
    std::string s;
    mds::editScientific(s, v, w);
    return s;
  };
  // Sign, first digit, point and exponent take seven of the 16 places, which leaves nine decimals.
  EXPECT_EQ(S(1.0e6, 16), " 1.000000000E+06");
  EXPECT_EQ(S(-1.0e5, 16), "-1.000000000E+05");
  EXPECT_EQ(S(0.0, 16), " 0.000000000E+00");
  EXPECT_EQ(S(-1.5e-7, 16), "-1.500000000E-07");
  // Halves away from zero, as every other edit of the suite rounds.
  EXPECT_EQ(S(1234567890.5, 16), " 1.234567891E+09");
  EXPECT_EQ(S(-1234567890.5, 16), "-1.234567891E+09");
  // Three exponent digits take a decimal; a value that rounds up into
  // them is rounded again to the fewer decimals.
  EXPECT_EQ(S(1.2346e200, 16), " 1.23460000E+200");
  EXPECT_EQ(S(-9.87654321e-150, 16), "-9.87654321E-150");
  // With nine decimals this rounds up to 10, which is 1E+100. The longer exponent then costs a
  // decimal, so eight remain. The next value is cut at a 4, stays below 1E+100 and keeps all nine.
  EXPECT_EQ(S(9.99999999996e99, 16), " 1.00000000E+100");
  EXPECT_EQ(S(9.9999999994e99, 16), " 9.999999999E+99");
  // Six places cannot hold even the seven that surround the decimals.
  EXPECT_EQ(S(1.0e6, 6), "******");
  EXPECT_EQ(S(std::numeric_limits<double>::infinity(), 16), "****************");
}

TEST(OutputEditing, Integer) {
  EXPECT_EQ(I(-5, 2), "-5");
  // The sign counts as a character, so -10 needs three places and the field is filled with
  // asterisks instead of losing a digit.
  EXPECT_EQ(I(-10, 2), "**");
  EXPECT_EQ(I(100, 2), "**");
  EXPECT_EQ(I(0, 3), "  0");
  // The magnitude of the smallest int does not fit in an int, so plain negation would overflow
  // here.
  EXPECT_EQ(I(std::numeric_limits<int>::min(), 11), "-2147483648");
  EXPECT_EQ(I(7, 1), "7");
}

TEST(OutputEditing, Text) {
  // A wider field puts the blanks in front, a narrower one keeps the leftmost characters, and
  // width -1 takes the text as it is, trailing blanks included.
  std::string s;
  mds::editText(s, "ABCD", 8);
  EXPECT_EQ(s, "    ABCD");
  s.clear();
  mds::editText(s, "ABCD", 2);
  EXPECT_EQ(s, "AB");
  s.clear();
  mds::editText(s, "AB  ", -1);
  EXPECT_EQ(s, "AB  ");
}

TEST(InputEditing, NumericFields) {
  struct Real {
    const char* field;
    int implied;
    bool ok;
    double want;
  };
  // The implied decimals count only for a field without a point: "5" with 9 of them is 5e-9, "5."
  // remains 5. Blanks are skipped wherever they stand, so "  1 2.5 " is 12.5. A blank field, a
  // lone sign or a lone point reads as zero, whereas an exponent letter without digits and a value
  // beyond the range of a double are refused.
  const Real reals[] = {
      {"5", 9, true, 0.000000005},
      {"5.", 9, true, 5.0},
      {"5.0", 9, true, 5.0},
      {"", 5, true, 0.0},
      {"   ", 5, true, 0.0},
      {"  1 2.5 ", 5, true, 12.5},
      {"-1.5E2", 5, true, -150.0},
      {"1.5e-2", 5, true, 0.015},
      {"1.5D+3", 5, true, 1500.0},
      {"1.5d3", 5, true, 1500.0},
      {"1.5+3", 5, true, 1500.0},
      {"1.5-3", 5, true, 0.0015},
      {"12345", 2, true, 123.45},
      {"-", 5, true, 0.0},
      {"+", 5, true, 0.0},
      {".", 5, true, 0.0},
      {"-.", 5, true, 0.0},
      {"abc", 5, false, 0.0},
      {"1.2.3", 5, false, 0.0},
      {"1E", 5, false, 0.0},
      {"1x", 5, false, 0.0},
      {"1E999", 5, false, 0.0},
  };
  for (const Real& r : reals) {
    // The start value is none of the expected results, so a call that reports success without
    // storing anything is noticed. After a refusal the content of v is left unchecked.
    double v = -7.0;
    EXPECT_EQ(mds::readRealField(r.field, r.implied, v), r.ok) << r.field;
    if (r.ok) {
      EXPECT_DOUBLE_EQ(v, r.want) << r.field;
    }
  }
  struct Int {
    const char* field;
    bool ok;
    int want;
  };
  // A point or an exponent is refused even when the value would be whole, and so is a number too
  // large for an int.
  const Int ints[] = {
      {"  7", true, 7}, {"7", true, 7}, {"", true, 0}, {"-12", true, -12}, {" 1 2", true, 12},
      {"1.0", false, 0}, {"1E2", false, 0}, {"x", false, 0}, {"99999999999", false, 0}, {"+", true, 0},
  };
  for (const Int& c : ints) {
    int v = -7;
    EXPECT_EQ(mds::readIntegerField(c.field, v), c.ok) << c.field;
    if (c.ok) {
      EXPECT_EQ(v, c.want) << c.field;
    }
  }
  float f = 0;
  EXPECT_TRUE(mds::readSingleField("0.1", 0, f));
  // Compared without tolerance: the result must be the float nearest to 0.1.
  EXPECT_EQ(f, 0.1f);
}

}  // namespace

namespace {

// Values edited by an independent implementation (gfortran with rounding
// halves away from zero), for the cases where its rules and ours agree;
// written by tools/gen-edit-oracle.
TEST(OutputEditing, AgreesWithAnIndependentEditor) {
  std::ifstream in(mdstest::dataFile("edit_oracle.txt"));
  std::string desc, value, rest;
  int checked = 0;
  // A line holds a descriptor such as G16.9, the value, and the expected field between bars.
  // getline takes the rest of the line whole, because the blanks inside the bars belong to the
  // field.
  while (in >> desc >> value && std::getline(in, rest)) {
    std::size_t open = rest.find('|');
    // The text between the first and the last bar, without the bars themselves.
    std::string want = rest.substr(open + 1, rest.rfind('|') - open - 1);
    int w = std::stoi(desc.substr(1));
    // Integer descriptors have no point and get d = 0. For the width above, stoi stops at the
    // point by itself.
    int d = desc.find('.') == std::string::npos ? 0 : std::stoi(desc.substr(desc.find('.') + 1));
    std::string got;
    if (desc[0] == 'I') {
      mds::editInteger(got, std::stoi(value), w);
    } else {
      // Reals are stored as the 16 hexadecimal digits of their bits, so no decimal conversion can
      // change the value on its way into the test.
      double x = std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(value, nullptr, 16)));
      if (desc[0] == 'F') mds::editFixed(got, x, w, d);
      if (desc[0] == 'D') mds::editExponent(got, x, w, d, 'D');
      if (desc[0] == 'G') mds::editGeneral(got, x, w, d);
    }
    EXPECT_EQ(got, want) << desc << " " << value;
    ++checked;
  }
  // If the file were absent or cut short, the loop would compare little or nothing and still pass;
  // this count prevents that.
  EXPECT_GT(checked, 1000);
}

// A number as a field shows it: its sign, its significant digits without
// trailing zeros ("" for zero) and the exponent e of 0.digits x 10^e.
struct Shown {
  // The sign also counts for zero, so "-0.00" and "0.00" are different results.
  bool neg = false;
  std::string digits;
  int exponent = 0;
  bool operator==(const Shown&) const = default;
};

// Lets a failed comparison print both sides readably: 12.5 appears as +0.125e2.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << (s.neg ? "-" : "+") << "0." << s.digits << "e" << s.exponent;
}

// Brings equal numbers to one form, so that a comparison does not depend on how they were written.
// A leading zero that is removed lowers the exponent by one, a trailing one changes nothing:
// "0050" with exponent 1 becomes "5" with exponent -1. For zero the sign is kept and the exponent
// set to 0.
Shown normalised(bool neg, std::string digits, int exponent) {
  std::size_t lead = digits.find_first_not_of('0');
  if (lead == std::string::npos) return {neg, "", 0};
  exponent -= static_cast<int>(lead);
  digits.erase(0, lead);
  digits.erase(digits.find_last_not_of('0') + 1);
  return {neg, digits, exponent};
}

// "-0.12346E+06" gives the digits 012346 with the point after the first, and power 6. That makes
// exponent 7, which drops to 6 when the leading zero is removed.
Shown shownIn(const std::string& field) {
  std::string t;
  for (char c : field)
    if (c != ' ') t.push_back(c);
  std::size_t i = 0;
  const bool neg = t[i] == '-';
  if (neg) ++i;
  std::string digits;
  int point = -1;
  for (; i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.'); ++i) {
    if (t[i] == '.')
      point = static_cast<int>(digits.size());
    else
      digits.push_back(t[i]);
  }
  if (point < 0) point = static_cast<int>(digits.size());
  // With three exponent digits there is no letter and the scan has stopped at the sign. Either way
  // stoi starts at the sign, which it accepts.
  if (i < t.size() && (t[i] == 'E' || t[i] == 'D')) ++i;
  const int power = i < t.size() ? std::stoi(t.substr(i)) : 0;
  return normalised(neg, digits, point + power);
}

// An exponent (after E or D, or its sign alone when it has three digits).
bool exponentForm(const std::string& field) {
  // A plus sign can only belong to an exponent, as positive values are written without one. A
  // minus counts only from the first digit or point on, which leaves out the sign of the number.
  return field.find_first_of("ED+") != std::string::npos ||
         field.find('-', field.find_first_of("0123456789.")) != std::string::npos;
}

// The value the edit must show, from the exact expansion: rounded halves
// away from zero at the 10^-d place (fixed) or to d significant digits.
Shown wanted(double v, int d, bool fixed) {
  mds::Decimal dec;
  mds::exactDecimal(v, dec);
  // The number of leading digits that stay. In fixed form it depends on the size of the value:
  // 9.996 is 0.9996 x 10^1, so two decimals keep three digits, and these round up to 10.00.
  const int keep = fixed ? dec.exponent + d : d;
  // When the cut lies before the first digit, that digit alone decides: 0.004 to two decimals is
  // zero. With keep below 0 the value is less than a tenth of the last place.
  if (dec.count == 0 || keep < 0 || (keep == 0 && dec.digits[0] < '5')) return {v < 0.0, "", 0};
  // Here the value is at least half a unit of the last place and becomes one unit: 0.006 to two
  // decimals gives 0.1 x 10^-1, that is 0.01.
  if (keep == 0) return {v < 0.0, "1", dec.exponent + 1};
  std::string r(static_cast<std::size_t>(keep), '0');
  // The returned exponent is used in place of dec.exponent, because a carry out of the first digit
  // raises it.
  const int exponent = mds::roundDecimal(dec, keep, r.data());
  return normalised(v < 0.0, r, exponent);
}

// The edits of up to 17 digits against the exact expansion: random values
// of every magnitude, exact halves at the cut (odd multiples of a power of
// a half) and their neighbours, the neighbours of powers of ten.
TEST(OutputEditing, FieldsShowTheExactValueRoundedHalvesAway) {
  // The fixed seed makes a failing run repeatable.
  std::mt19937_64 gen(23);
  std::uniform_real_distribution<double> mag(-25.0, 25.0);
  std::uniform_int_distribution<std::uint64_t> odd(0, 1u << 20);
  std::uniform_int_distribution<int> power(1, 40), digits(1, 17), places(0, 20);
  std::vector<double> values;
  for (int k = 0; k < 20000; ++k) {
    values.push_back(std::pow(10.0, mag(gen)));
    // An odd number over a power of two has a finite expansion that ends in 5, such as 1/8 =
    // 0.125, and is a true tie when cut just before that digit. Its two neighbours must then fall
    // to different sides.
    const double half = std::ldexp(static_cast<double>(2 * odd(gen) + 1), -power(gen));
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1e300));
  }
  for (int e = -25; e <= 25; ++e) {
    const double p = std::stod("1e" + std::to_string(e));
    // Around powers of ten a carry adds a digit and the general edit changes its form, so these
    // values test both edges.
    for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), 0.5 * p, 9.5 * p}) values.push_back(x);
  }
  int k = 0;
  for (double x : values) {
    // Signs alternate, so both are covered without doubling the number of values.
    const double v = ++k % 2 ? -x : x;
    const int d = digits(gen), f = places(gen);
    // Width d + 8 is one more than sign, zero, point, digits and exponent need, so the zero is not
    // dropped. In the fixed field the longest value has 26 digits before the point and 20 after
    // it, well within 60.
    const std::string g = G(v, d + 8, d), e = D(v, d + 8, d), fixed = F(v, 60, f);
    ASSERT_EQ(shownIn(g), wanted(v, d, false)) << "G" << d + 8 << "." << d << " " << v << " |" << g << "|";
    ASSERT_EQ(shownIn(e), wanted(v, d, false)) << "D" << d + 8 << "." << d << " " << v << " |" << e << "|";
    ASSERT_EQ(shownIn(fixed), wanted(v, f, true)) << "F60." << f << " " << v << " |" << fixed << "|";
    mds::Decimal dec;
    mds::exactDecimal(v, dec);
    // An exponent of 0 to d in the form 0.digits means from 0.1 to below 10^d. It is taken from
    // the unrounded expansion, as the edit must choose its form before rounding.
    const bool fixedForm = dec.exponent >= 0 && dec.exponent <= d;
    ASSERT_EQ(exponentForm(g), !fixedForm) << v << " |" << g << "|";
  }
}

TEST(InputEditing, ValuesAreTheCorrectlyRoundedOnesOfTheirText) {
  // Fields of every length of mantissa, with and without a point, with
  // exponents near and beyond the powers of ten that a double holds
  // exactly: each value is the one strtod gives for the same digits.
  std::mt19937_64 gen(5);
  std::uniform_int_distribution<int> length(1, 19), digit(0, 9), exponent(-40, 40), where(0, 20);
  for (int n = 0; n < 20000; ++n) {
    std::string mantissa;
    const int digits = length(gen);
    for (int k = 0; k < digits; ++k) mantissa.push_back(static_cast<char>('0' + digit(gen)));
    const int point = where(gen);
    const int e = exponent(gen);
    std::string field = (n % 3 == 0 ? "-" : "") + mantissa;
    int scale = 0;
    // The point goes in so that this many digits follow it, none for 0. Otherwise the field has no
    // point, and the implied decimals passed below are 0.
    if (point < digits) {
      field.insert(field.size() - static_cast<std::size_t>(point), ".");
      scale = point;
    }
    field += "E" + std::to_string(e);
    // The same number without a point, its decimals moved into the exponent: 123.45E7 is compared
    // as 12345e5.
    const std::string text = (n % 3 == 0 ? "-" : "") + mantissa + "e" + std::to_string(e - scale);
    double v = 0.0;
    ASSERT_TRUE(mds::readRealField(field, 0, v)) << field;
    // Comparing the bits allows no error in the last place and also tells negative zero from zero.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)))
        << field;
  }
}

TEST(InputEditing, FieldsWithoutAnExponentAreTheCorrectlyRoundedValuesOfTheirDigits) {
  // Digits with a point or without one (the implied decimals then taken),
  // leading zeros, blanks between, signs: each value is the one strtod gives.
  std::mt19937_64 gen(29);
  std::uniform_int_distribution<int> length(0, 20), digit(0, 9), implied(0, 25), where(0, 22), sign(0, 3), blank(0, 9);
  for (int n = 0; n < 50000; ++n) {
    std::string mantissa;
    const int digits = length(gen);
    // Every seventh field starts with up to four zeros, which must not count as significant
    // digits.
    for (int k = 0; k < digits; ++k) mantissa.push_back(static_cast<char>('0' + (n % 7 == 0 && k < 4 ? 0 : digit(gen))));
    const int point = where(gen);
    // A point is used when it falls within the digits; otherwise the implied decimals set the
    // scale. For 0 no point is written, but 0 implied decimals are passed, so the value is the
    // same.
    const int decimals = point <= digits ? point : implied(gen);
    const char* signs[] = {"", "-", "+", " - "};
    std::string field = signs[sign(gen)];
    for (int k = 0; k < digits; ++k) {
      if (point <= digits && k == digits - point) field.push_back('.');
      field.push_back(mantissa[static_cast<std::size_t>(k)]);
      // About one digit in ten is followed by a blank, which the reader has to skip.
      if (blank(gen) == 0) field.push_back(' ');
    }
    field = "  " + field;
    const bool neg = field.find('-') != std::string::npos;
    // A field without digits is expected to read as zero with its sign. For the digits 00123 and 4
    // implied decimals the text is 00123e-4, that is 0.0123.
    const std::string text = (neg ? "-" : "") + (digits == 0 ? std::string("0") : mantissa) + "e" +
                             std::to_string(-(point <= digits ? point : decimals));
    double v = 99.0;
    ASSERT_TRUE(mds::readRealField(field, point <= digits ? 0 : decimals, v)) << "|" << field << "|";
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)))
        << "|" << field << "| " << text;
  }
}

}  // namespace
