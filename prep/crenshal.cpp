// Crenshal: the 0/1 indicator matrix of categorical data for multiple
// correspondence analysis, from frequency records over several factors
// (an IND file) or from a two-way table of counts (a MAT file). Every
// record stands for as many individuals as its frequency; the output MAT
// file holds one row for each level of every factor and one column for
// each individual. The file is read back to show the Burt matrix, the
// cross-products of its rows.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/fixedtext.h"
#include "common/matfile.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"

using namespace mds;

namespace {

constexpr int kStopNoEcho = 1;
constexpr int kStopNoInput = 2;
constexpr int kStopRecords = 3;
constexpr int kStopExpanded = 4;
constexpr int kStopNoOutput = 5;
constexpr int kStopNothing = 6;
constexpr int kStopNegative = 7;
constexpr int kStopLevel = 8;

constexpr std::int32_t kMaxRecords = 500;
constexpr std::int32_t kMaxFactors = 10;
// The individuals are counted in an I3 field of the size record.
constexpr std::int32_t kMaxIndividuals = 999;
constexpr std::int32_t kMaxRows = 100;

struct Records {
  Str<80> heading;
  std::int32_t count = 0;
  std::int32_t m = 0;  // factors
  std::array<std::int32_t, kMaxRecords> f{};
  std::array<std::int32_t, static_cast<std::size_t>(kMaxFactors) * kMaxRecords> lev{};

  std::int32_t& level(std::int32_t j, std::int32_t k) {
    return lev[static_cast<std::size_t>(k - 1) * kMaxFactors + static_cast<std::size_t>(j - 1)];
  }
  std::int32_t level(std::int32_t j, std::int32_t k) const {
    return lev[static_cast<std::size_t>(k - 1) * kMaxFactors + static_cast<std::size_t>(j - 1)];
  }
  std::span<const std::int32_t> levels(std::int32_t k) const {
    return {&lev[static_cast<std::size_t>(k - 1) * kMaxFactors], static_cast<std::size_t>(m)};
  }
};

// The factor and the level of every indicator row.
struct Rows {
  std::int32_t t = 0;
  std::int32_t ntot = 0;
  std::array<std::int32_t, kMaxRows> factor{};
  std::array<std::int32_t, kMaxRows> level{};
};

enum class Units { Screen, Both };

void overload(std::int64_t required, std::int32_t available, Units units) {
  constexpr std::string_view layout = "(' Storage over load ',I10,' available ',I10)";
  std::int32_t shown = toInt(static_cast<double>(required));
  if (units == Units::Both)
    putBoth(layout, {shown, available});
  else
    put(kUnitScreen, layout, {shown, available});
}

void identify(Records& r) {
  get(kUnitIn, "(A80)", {r.heading});
  putBoth("(/,' Data file is identified as',/,' ',A80,/)", {r.heading});
}

// The values of a record as the free-form reading separates them.
std::int32_t tokens(std::string_view record) {
  std::int32_t count = 0;
  bool inToken = false;
  for (char c : record) {
    bool separator = c == ' ' || c == '\t' || c == ',';
    if (!separator && !inToken) ++count;
    inToken = !separator;
  }
  return count;
}

void readIndicatorFile(Records& r) {
  identify(r);
  Str<80> first;
  if (get(kUnitIn, "(A80)", {first}, kOnEnd) == Got::End) first.clear();
  r.m = tokens(first) - 1;
  if (r.m < 1) {
    putBoth("(/,' The first frequency record holds no levels')");
    endrun(kStopNothing);
  }
  putBoth("(' ',I2,' Indices ')", {r.m});
  if (r.m > kMaxFactors) {
    overload(r.m, kMaxFactors, Units::Screen);
    endrun(kStopRecords);
  }
  rewindUnit(kUnitIn);
  get(kUnitIn, "(A80)", {r.heading});
  std::array<std::int32_t, kMaxFactors + 1> record{};
  std::span<std::int32_t> values(record.data(), static_cast<std::size_t>(r.m) + 1);
  while (getFree(kUnitIn, {values}, kOnEnd) == Got::Ok) {
    if (r.count == kMaxRecords) {
      overload(kMaxRecords + 1, kMaxRecords, Units::Screen);
      endrun(kStopRecords);
    }
    ++r.count;
    r.f[static_cast<std::size_t>(r.count - 1)] = record[0];
    for (std::int32_t j = 1; j <= r.m; ++j) r.level(j, r.count) = record[static_cast<std::size_t>(j)];
  }
}

// Every cell of the table is a record: its count, its row and its column.
void readCountTable(Records& r) {
  identify(r);
  std::int32_t rows = 0, columns = 0;
  getMatSize(kUnitIn, rows, columns);
  if (rows * columns > kMaxRecords) {
    overload(rows * columns, kMaxRecords, Units::Screen);
    endrun(kStopRecords);
  }
  if (rows < 1 || columns < 1) {
    putBoth("(/,' Too little data input, the table is ',I3,' by ',I3)", {rows, columns});
    endrun(kStopNothing);
  }
  r.m = 2;
  putBoth("(' ',I2,' Indices ')", {r.m});
  std::array<std::int32_t, kMaxRecords> counts{};
  for (std::int32_t i = 1; i <= rows; ++i) {
    getMatRow(kUnitIn, counts.data(), static_cast<std::size_t>(columns));
    for (std::int32_t j = 1; j <= columns; ++j) {
      std::int32_t k = (i - 1) * columns + j;
      r.f[static_cast<std::size_t>(k - 1)] = counts[static_cast<std::size_t>(j - 1)];
      r.level(1, k) = i;
      r.level(2, k) = j;
    }
  }
  r.count = rows * columns;
}

void listRecords(const Records& r) {
  for (std::int32_t k = 1; k <= r.count; ++k)
    putBoth("(' Frequency ',I4,' Levels ',10I3)", {r.f[static_cast<std::size_t>(k - 1)], r.levels(k)});
}

// The individuals and the indicator rows that the records give, within
// the capacities.
Rows countRows(const Records& r) {
  std::int64_t ntot = 0;
  for (std::int32_t k = 1; k <= r.count; ++k) {
    std::int32_t f = r.f[static_cast<std::size_t>(k - 1)];
    if (f < 0) {
      putBoth("(/,' Record ',I3,' has the negative frequency ',I10)", {k, f});
      endrun(kStopNegative);
    }
    ntot += f;
  }
  // Levels count from 1: a level of 0 or below has no indicator row.
  for (std::int32_t k = 1; k <= r.count; ++k)
    for (std::int32_t j = 1; j <= r.m; ++j)
      if (r.level(j, k) < 1) {
        putBoth("(/,' Record ',I3,' gives factor ',I2,' the level ',I10,', levels count from 1')",
                {k, j, r.level(j, k)});
        endrun(kStopLevel);
      }
  if (ntot == 0) {
    putBoth("(/,' Every frequency is 0, there is no individual to tabulate')");
    endrun(kStopNothing);
  }
  if (ntot > kMaxIndividuals) {
    overload(ntot, kMaxIndividuals, Units::Both);
    endrun(kStopExpanded);
  }
  std::array<std::int32_t, kMaxFactors> most{};
  std::int64_t t = 0;
  for (std::int32_t j = 1; j <= r.m; ++j) {
    for (std::int32_t k = 1; k <= r.count; ++k)
      most[static_cast<std::size_t>(j - 1)] = std::max(most[static_cast<std::size_t>(j - 1)], r.level(j, k));
    t += most[static_cast<std::size_t>(j - 1)];
  }
  if (t > kMaxRows) {
    overload(t, kMaxRows, Units::Both);
    endrun(kStopExpanded);
  }
  Rows rows;
  rows.ntot = static_cast<std::int32_t>(ntot);
  for (std::int32_t j = 1; j <= r.m; ++j)
    for (std::int32_t l = 1; l <= most[static_cast<std::size_t>(j - 1)]; ++l) {
      rows.factor[static_cast<std::size_t>(rows.t)] = j;
      rows.level[static_cast<std::size_t>(rows.t)] = l;
      ++rows.t;
    }
  return rows;
}

// Indicator row t: the individuals numbered through the records in input
// order, F(k) of them for record k, each 1 when its record has the row's
// level of the row's factor.
void indicatorRow(const Records& r, const Rows& rows, std::int32_t t, std::span<std::int32_t> z) {
  std::int32_t factor = rows.factor[static_cast<std::size_t>(t - 1)];
  std::int32_t level = rows.level[static_cast<std::size_t>(t - 1)];
  std::size_t n = 0;
  for (std::int32_t k = 1; k <= r.count; ++k) {
    std::int32_t value = r.level(factor, k) == level ? 1 : 0;
    for (std::int32_t c = 0; c < r.f[static_cast<std::size_t>(k - 1)] && n < z.size(); ++c) z[n++] = value;
  }
}

std::int32_t digits(std::int32_t v) { return v >= 10 ? 1 + digits(v / 10) : 1; }

// The factor and level of every row, then the label of every row with an
// asterisk under its own column. Fields of two columns while the numbers
// have one digit, wider for wider numbers.
void showLevels(const Records& r, const Rows& rows) {
  std::int32_t widest = r.m;
  for (std::int32_t t = 0; t < rows.t; ++t) widest = std::max(widest, rows.level[static_cast<std::size_t>(t)]);
  std::int32_t width = std::max(2, digits(widest) + 1);
  std::string w = std::to_string(width);
  std::span<const std::int32_t> factors(rows.factor.data(), static_cast<std::size_t>(rows.t));
  std::span<const std::int32_t> levels(rows.level.data(), static_cast<std::size_t>(rows.t));
  putBoth("(/,' There are ',I" + std::to_string(digits(r.m)) + ",' factors',//,' Factor     ',100I" + w + ")",
          {r.m, factors});
  putBoth("(' Level      ',100I" + w + ")", {levels});
  std::string acr = "(' Acr ',I3,' is ',100(" + std::to_string(width - 1) + "X,A1))";
  std::array<Str<1>, kMaxRows> marks;
  std::span<const Str<1>> fields(marks.data(), static_cast<std::size_t>(rows.t));
  for (std::int32_t t = 1; t <= rows.t; ++t) {
    marks[static_cast<std::size_t>(t - 1)] = "*";
    putBoth(acr, {t, fields});
    marks[static_cast<std::size_t>(t - 1)] = " ";
    putLevelLabel(kUnitOut, t);
  }
}

void writeIndicators(const Records& r, const Rows& rows, std::span<std::int32_t> z) {
  putMatHeading(kUnitOut, taggedHeading<80>(r.heading, kTagIndicator));
  putMatSize(kUnitOut, rows.t, rows.ntot);
  for (std::int32_t t = 1; t <= rows.t; ++t) {
    indicatorRow(r, rows, t, z);
    putMatRow(kUnitOut, kIndicatorRowLayout, z.data(), z.size());
  }
}

// B(s, t): the individuals that have both the level of row s and that of
// row t, the rows t read back from the file.
void showBurt(const Records& r, const Rows& rows, std::span<std::int32_t> zs, std::span<std::int32_t> zt) {
  putBoth("(//,' Burt Matrix ',//)");
  std::array<std::int32_t, kMaxRows> b{};
  std::span<const std::int32_t> row(b.data(), static_cast<std::size_t>(rows.t));
  for (std::int32_t s = 1; s <= rows.t; ++s) {
    indicatorRow(r, rows, s, zs);
    Str<80> heading;
    std::int32_t levels = 0, individuals = 0;
    get(kUnitOut, "(A80)", {heading});
    get(kUnitOut, kIndicatorRowLayout, {levels, individuals});
    for (std::int32_t t = 1; t <= rows.t; ++t) {
      get(kUnitOut, kIndicatorRowLayout, {zt});
      std::int64_t sum = 0;
      for (std::size_t n = 0; n < zs.size(); ++n) sum += static_cast<std::int64_t>(zs[n]) * zt[n];
      b[static_cast<std::size_t>(t - 1)] = toInt(static_cast<double>(sum));
    }
    putBoth("(' ',20I5)", {row});
    rewindUnit(kUnitOut);
  }
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Crenshal: indicator tables and their Burt matrix"});
  FileName echo, input, output;
  needEcho(echo, kStopNoEcho);
  filnam("ON ", kUnitIn, "OLD", input, "Input of the matrix [.IND or .MAT]");
  if (input.blank()) endrun(kStopNoInput);
  static Records r;
  switch (kindByExtension(input, "IND", "MAT")) {
    case ExtensionKind::Second:
      readCountTable(r);
      break;
    case ExtensionKind::Neither:
      put(kUnitScreen, "(' Assumes indicator format',/)");
      [[fallthrough]];
    case ExtensionKind::First:
      readIndicatorFile(r);
      break;
  }
  listRecords(r);
  Rows rows = countRows(r);
  needOutput(kUnitOut, output, "Output of the binary contingency table [.MAT]", kStopNoOutput);
  std::array<std::int32_t, kMaxIndividuals> zs{}, zt{};
  std::span<std::int32_t> s(zs.data(), static_cast<std::size_t>(rows.ntot));
  std::span<std::int32_t> t(zt.data(), static_cast<std::size_t>(rows.ntot));
  writeIndicators(r, rows, s);
  showLevels(r, rows);
  closeUnit(kUnitOut);
  filnam("ON ", kUnitOut, "OLD", output, "Input of the generated contingency table [.MAT]");
  if (output.blank()) endrun(kStopNoOutput);
  showBurt(r, rows, s, t);
  endrun(0);
}
