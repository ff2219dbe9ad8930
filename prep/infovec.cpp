#include "prep/infovec.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "common/records.h"
#include "common/runframe.h"
#include "common/vecfile.h"

namespace mds {
namespace {

constexpr double kWhole = 1e-11;  // a value this close to its whole part is whole

// The type of a left-justified, upper-cased word's first three letters.
bool typeOfWord(Str<4> word, ColumnType& t) {
  // word is a copy, so the caller's label keeps its spacing and case; " ord" is compared as "ORD".
  // Without a match t is left as it was.
  ljust(word);
  upcase(word);
  std::string_view code = word.sub(1, 3);
  for (ColumnType c : {ColumnType::Bin, ColumnType::Cts, ColumnType::Ord, ColumnType::Cat})
    if (code == typeCode(c)) {
      t = c;
      return true;
    }
  return false;
}

// i must be at least 1: 0 would wrap to a huge subscript.
std::size_t index(std::int32_t i) { return static_cast<std::size_t>(i - 1); }

}  // namespace

std::string_view typeCode(ColumnType t) {
  // Subscripted by the enumerator's value, so the order here must follow that of ColumnType.
  static constexpr std::array<std::string_view, 4> codes = {"BIN", "CTS", "ORD", "CAT"};
  return codes[static_cast<std::size_t>(t)];
}

InfoVector::InfoVector(std::int32_t rowCapacity, std::int32_t columnCapacity)
    : nmax(rowCapacity),
      mmax(columnCapacity),
      x(rowCapacity, columnCapacity),
      rowAcronyms(static_cast<std::size_t>(rowCapacity)),
      rowHalves(static_cast<std::size_t>(rowCapacity)),
      columnAcronyms(static_cast<std::size_t>(columnCapacity)),
      columnHalves(static_cast<std::size_t>(columnCapacity)),
      type(static_cast<std::size_t>(columnCapacity), ColumnType::Cts) {}

void upcase(Str<4>& word) {
  static constexpr std::string_view lower = "abcdefghijklmnopqrstuvwxyz";
  static constexpr std::string_view upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (std::size_t i = 1; i <= 4; ++i) {
    // A letter's place in lower is its place in upper; digits, blanks and capitals are not found
    // and stay.
    std::size_t at = lower.find(word.at(i));
    if (at != std::string_view::npos) word.at(i) = upper[at];
  }
}

void ljust(Str<4>& word) {
  // A blank word would keep the loop below running for ever, as no shift brings a letter to the
  // front.
  if (word.blank()) return;
  while (word.at(1) == ' ') {
    for (std::size_t i = 1; i <= 3; ++i) word.at(i) = word.at(i + 1);
    word.at(4) = ' ';
  }
}

void rdvec(InfoVector& iv, const InfoForm& form) {
  getVecHeading(kUnitIn, iv.heading);
  getVecSize(kUnitIn, iv.n, iv.m);
  putBoth("(/,' Data file is identified as',/,' ',A80,/,' Inputs a ',I3,' by ',I3,' vector.',/)",
          {iv.heading, iv.n, iv.m});
  if (iv.n > iv.nmax || iv.m > iv.mmax) {
    putBoth("(/,' Bounds too large require ',I4,' and ',I4,' available ',I4,' and ',I4)",
            {iv.n, iv.m, iv.nmax, iv.mmax});
    endrun(form.stopBounds);
  }
  if (iv.n < 1 || iv.m < 1) {
    putBoth("(/,' Too little data input')");
    endrun(form.stopTooLittle);
  }
  // A row of more than 25 values goes on over continuation records of 8
  // blank columns and 25 values each, as the VEC writers lay it out.
  std::string_view layout = fullRowLayout(iv.m);
  const std::size_t m = static_cast<std::size_t>(iv.m);
  const std::size_t ld = static_cast<std::size_t>(iv.nmax);
  for (std::int32_t i = 1; i <= iv.n; ++i) {
    Label& acronym = iv.rowAcronyms[index(i)];
    Label& half = iv.rowHalves[index(i)];
    get(kUnitIn, layout, {acronym, half, In::strided(&iv.x(i, 1), m, ld)});
    putBoth(form.rowEcho, {acronym, half, Out::strided(&iv.x(i, 1), m, ld)});
  }
  if (!getVecColumnLabels(kUnitIn, iv.columnAcronyms, iv.columnHalves, iv.m))
    acrgen(iv.columnAcronyms, iv.columnHalves, iv.m, 'A');
}

void coltyp(InfoVector& iv) {
  for (std::int32_t j = 1; j <= iv.m; ++j) {
    ColumnType& t = iv.type[index(j)];
    // A type word in the second half of the column's label takes precedence; the values are
    // examined only when there is none.
    if (!typeOfWord(iv.columnHalves[index(j)], t)) t = auttyp(iv, j);
  }
}

ColumnType auttyp(const InfoVector& iv, std::int32_t k) {
  bool fractional = false;
  // Needs at least one row, which rdvec has made sure of.
  double low = iv.x(1, k);
  double high = low;
  for (std::int32_t i = 1; i <= iv.n; ++i) {
    double v = iv.x(i, k);
    if (std::fabs(v - std::trunc(v)) > kWhole) fractional = true;
    if (v < low) low = v;
    if (v > high) high = v;
  }
  if (fractional) return ColumnType::Cts;
  // Both ends must be present: 0, 1, 1 is binary, but a column of zeros alone goes on to the
  // question below.
  if (std::fabs(high - 1.0) < kWhole && std::fabs(low) < kWhole) return ColumnType::Bin;
  put(kUnitScreen, "(/,' Is column ',I2,' called ',2A4,' containing',/,(' ',6(F9.4,1X)))",
      {k, iv.columnAcronyms[index(k)], iv.columnHalves[index(k)],
       std::span<const double>(iv.x.column(k), static_cast<std::size_t>(iv.n))});
  for (;;) {
    put(kUnitScreen, "(' Ordinal (ranked)  or Categorical (classification)',' data [ORD,CAT] ')");
    Str<4> answer;
    get(kUnitKeys, "(A4)", {answer});
    ColumnType t = ColumnType::Cts;
    // BIN and CTS are recognised words but no answer here, so they bring the question again.
    if (typeOfWord(answer, t) && (t == ColumnType::Ord || t == ColumnType::Cat)) return t;
  }
}

void showColumnTypes(const InfoVector& iv, const InfoForm& form) {
  for (int unit : {kUnitScreen, kUnitEcho}) putFree(unit, {" "});
  for (int unit : {kUnitScreen, kUnitEcho})
    for (std::int32_t j = 1; j <= iv.m; ++j)
      put(unit, form.columnLine,
          {j, iv.columnAcronyms[index(j)], iv.columnHalves[index(j)], typeCode(iv.type[index(j)])});
}

bool TypeList::holds(ColumnType t) const {
  for (std::int32_t i = 0; i < count; ++i)
    if (list[static_cast<std::size_t>(i)] == t) return true;
  return false;
}

bool TypeList::holdsQuantitative() const { return holds(ColumnType::Cts) || holds(ColumnType::Ord); }

TypeList typlst(const InfoVector& iv) {
  TypeList l;
  for (std::int32_t j = 1; j <= iv.m; ++j) {
    ColumnType t = iv.type[index(j)];
    // Types are kept in order of first appearance: CTS, BIN, CTS, ORD gives CTS, BIN, ORD.
    if (!l.holds(t)) l.list[static_cast<std::size_t>(l.count++)] = t;
  }
  return l;
}

ColumnRange columnRange(const InfoVector& iv, std::int32_t k, ValueTest counts) {
  return valueRange(iv.x.column(k), iv.n, counts);
}

void stdcol(InfoVector& iv, const InfoForm& form, ValueTest counts) {
  putBoth("(A)", {" "});
  for (std::int32_t j = 1; j <= iv.m; ++j) {
    ColumnType t = iv.type[index(j)];
    if (!quantitative(t)) continue;
    ColumnRange r = toUnitRange(&iv.x(1, j), iv.n, counts);
    putBoth(form.rangeLine, {typeCode(t), j, r.low, r.high});
  }
}

}  // namespace mds
