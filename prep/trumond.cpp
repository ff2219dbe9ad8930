// Trumond: a VEC file as comma-separated values that a spreadsheet opens:
// the heading in quotes on the first line, then one line per row with its
// two label halves in quotes and its values in fixed point. The pairs of a
// SHE or ALS file are exported the same way, the pair code taking the
// place of the two label halves.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/editing.h"
#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/shefile.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

// The most rows a size record can count (its I4 field in SHE and ALS
// files): more than any writer of the suite writes (Quenrik's 9880
// triples the most); also the leading dimension.
constexpr std::int32_t kMaxRows = 9999;
constexpr std::int32_t kMaxValues = 10;
// The field of a value; those it cannot hold in F16.9 are written in the
// exponent form.
constexpr int kValueWidth = 16;
constexpr int kValueDecimals = 9;
// A row shows at least this many values.
constexpr std::int32_t kFewestValues = 2;

constexpr int kStopDone = 0;
constexpr int kStopNoInput = 1;
constexpr int kStopNoOutput = 2;
constexpr int kStopNegative = 3;

// What the rows of the input file are.
enum class RowKind { Vector, ShepardPair, SubjectPair };

struct Configuration {
  Str<80> heading;
  std::int32_t n = 0;
  std::int32_t p = 0;
  std::array<Label, kMaxRows> acronyms, halves;
  std::array<double, static_cast<std::size_t>(kMaxRows) * kMaxValues> x{};

  double* row(std::int32_t i) { return x.data() + (i - 1); }
  double& at(std::int32_t i, std::int32_t j) { return x[static_cast<std::size_t>(j - 1) * kMaxRows + (i - 1)]; }
};

void resetToStorage(std::int32_t& count, std::int32_t available) {
  if (count <= available) return;
  put(kUnitScreen, "(/,' Insufficient storage available ',I3,' reset to ',I3,/)", {count, available});
  count = available;
}

// The pair code fills the two label halves.
void splitCode(const Str<8>& code, Label& acronym, Label& half) {
  acronym = code.sub(1, 4);
  half = code.sub(5, 8);
}

// A SHE or ALS file is known by its tag; its size record holds the number
// of pairs in I4 and the kind in I2.
bool pairFile(const Str<80>& heading) { return heading.sub(76, 80) == kSheTag || heading.sub(77, 80) == kAlsTag; }

// A pair file's records are read by its kind: SHE pairs carry three
// values, ALS pairs two and the subject number, which is exported as a
// third value.
RowKind rowKind(bool pairs, std::int32_t kind) {
  if (pairs && kind == kSheKind) return RowKind::ShepardPair;
  if (pairs && kind == kAlsKind) return RowKind::SubjectPair;
  return RowKind::Vector;
}

// RDCFG: the heading, the size record and the rows of unit 4.
void rdcfg(Configuration& c) {
  getVecHeading(kUnitIn, c.heading);
  put(kUnitScreen, "(/,' Input starting vector identified as',/,' ',A80,/)", {c.heading});
  const bool pairs = pairFile(c.heading);
  get(kUnitIn, pairs ? kSheSizeLayout : "(I3,I3)", {c.n, c.p});
  refuseNegativeSize(c.n, c.p, kStopNegative);
  const RowKind kind = rowKind(pairs, c.p);
  const std::int32_t fileValues = c.p;
  c.p = std::max(c.p, kFewestValues);
  resetToStorage(c.p, kMaxValues);
  Str<8> code;
  std::int32_t subject = 0;
  for (std::int32_t i = 1; i <= c.n; ++i) {
    Label& acronym = c.acronyms[static_cast<std::size_t>(i - 1)];
    Label& half = c.halves[static_cast<std::size_t>(i - 1)];
    switch (kind) {
      case RowKind::Vector:
        getVecRow(kUnitIn, kFullRowLayout, acronym, half, c.row(i), static_cast<std::size_t>(c.p), kMaxRows);
        // The values kept all stand in the row's first record.
        skipVecContinuations(kUnitIn, fileValues);
        break;
      case RowKind::ShepardPair:
        getShePair(kUnitIn, code, c.at(i, 1), c.at(i, 2), c.at(i, 3));
        splitCode(code, acronym, half);
        break;
      case RowKind::SubjectPair:
        get(kUnitIn, kAlsPairLayout, {code, c.at(i, 1), c.at(i, 2), subject});
        splitCode(code, acronym, half);
        c.at(i, 3) = subject;
        break;
    }
  }
  if (kind != RowKind::Vector) c.p = 3;
}

// A double quote inside a quoted field is doubled, as spreadsheets read it.
std::string quoted(std::string_view text) {
  std::string s;
  for (char ch : text) {
    s += ch;
    if (ch == '"') s += '"';
  }
  return s;
}

// A value in F16.9, or in the exponent form with ten significant digits
// (nine where the exponent takes three) where F16.9 cannot hold it: from
// one million up and from minus one hundred thousand down.
std::string valueField(double v) {
  std::string field;
  editFixed(field, v, kValueWidth, kValueDecimals);
  if (field.front() == '*') {
    field.clear();
    editScientific(field, v, kValueWidth);
  }
  return field;
}

// WRCSV: the heading up to its last non-blank character in quotes, then
// each row's quoted label halves and its values, separated by commas. The
// fields are widened only for doubled quotes.
void wrcsv(Configuration& c) {
  const std::size_t last = std::max<std::size_t>(usedLength(c.heading.view()), 1);
  const std::string heading = "\"" + quoted(c.heading.sub(1, last)) + "\"";
  std::vector<Out> items;
  items.reserve(heading.size());
  for (std::size_t k = 0; k < heading.size(); ++k) items.emplace_back(std::string_view(heading).substr(k, 1));
  put(kUnitOut, "(" + std::to_string(std::max<std::size_t>(82, items.size())) + "A1)", items);
  std::array<std::string, kMaxValues> values;
  for (std::int32_t i = 1; i <= c.n; ++i) {
    const std::string acronym = quoted(c.acronyms[static_cast<std::size_t>(i - 1)]);
    const std::string half = quoted(c.halves[static_cast<std::size_t>(i - 1)]);
    items.clear();
    for (Out item : {Out("\""), Out(acronym), Out("\""), Out(","), Out("\""), Out(half), Out("\"")})
      items.push_back(item);
    for (std::int32_t j = 1; j <= c.p; ++j) {
      items.emplace_back(",");
      items.emplace_back(values[static_cast<std::size_t>(j - 1)] = valueField(c.at(i, j)));
    }
    put(kUnitOut,
        "(A1,A" + std::to_string(acronym.size()) + ",3A1,A" + std::to_string(half.size()) + ",A1,10(A1,A16))", items);
  }
}

Configuration configuration;

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Trumond: a vector file as comma-separated values"});
  FileName input, output;
  needInput(kUnitIn, input, "Input of the vector [.VEC]", "VEC", kStopNoInput);
  Configuration& c = configuration;
  rdcfg(c);
  if (c.n >= 1 && c.acronyms[0].blank() && c.halves[0].blank()) acrblk(c.acronyms, c.halves, c.n, 'I');
  needOutput(kUnitOut, output, "Output of the final configuration [.CSV]", kStopNoOutput);
  wrcsv(c);
  closeUnit(kUnitIn);
  closeUnit(kUnitOut);
  endrun(kStopDone);
}
