// Dunvale: dissimilarities from a 0/1 information matrix of individuals by
// attributes, by one of twelve similarity coefficients for binary data.
// Two files are written: the individuals compared over the attributes and
// the attributes compared over the individuals, each value 1 minus the
// coefficient.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/disfile.h"
#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/matfile.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "prep/menu.h"

using namespace mds;

namespace {

constexpr int kStopNoInput = 2;
constexpr int kStopNoEcho = 3;
constexpr int kStopNoIndividuals = 4;
constexpr int kStopNoAttributes = 5;
constexpr int kStopIndividuals = 6;
constexpr int kStopAttributes = 7;
constexpr int kStopNotBinary = 8;
constexpr int kStopTooLittle = 9;

constexpr std::int32_t kCapacity = 90;  // individuals, attributes, and the leading dimension
// The matrix is echoed up to this many individuals.
constexpr std::int32_t kMostEchoed = 10;

constexpr std::int32_t kCoefficients = 12;
constexpr std::array<std::string_view, kCoefficients> kMenu = {
    "Czekanowski, Sorensen, Dice ----- 2*A/(2*A+B+C)", "Hamman ------------------ (A-(B+C)+D)/(A+B+C+D)",
    "Jaccard coefficient ----------------- A/(A+B+C)", "Kulezynski ---------------------------- A/(A+B)",
    "Mountford --------------- 2*A/(A*(B+C)+(2*B*C))", "Mozley, Margalef ---- A*(A+B+C+D)/((A+B)*(A+C))",
    "Ochiai -------------------- A/SQRT((A+B)*(A+C))", "Phi --- (A*D-B*C)/SQRT((A+B)*(A+C)*(B+D)*(C+D))",
    "Rogers, Tanimoto ---------- (A+D)/(A+2*B+2*C+D)", "Russell, Rao ---------------------- A/(A+B+C+D)",
    "Simple matching coefficient --- (A+D)/(A+B+C+D)", "Yule ---------------------- (A*D-B*C)/(A*D+B*C) --> ",
};

struct Table {
  Str<80> heading;
  std::int32_t n = 0;  // individuals, the rows
  std::int32_t m = 0;  // attributes, the columns
  std::vector<std::int32_t> x = std::vector<std::int32_t>(static_cast<std::size_t>(kCapacity) * kCapacity, 0);
  std::array<Label, kCapacity> rowAcronyms, rowHalves, columnAcronyms, columnHalves;

  std::int32_t at(std::int32_t i, std::int32_t k) const {
    return x[static_cast<std::size_t>(k - 1) * kCapacity + static_cast<std::size_t>(i - 1)];
  }
};

// Shows the matrix on the echo file, its column acronyms above.
void echoTable(const Table& t) {
  std::span<const Label> columns(t.columnAcronyms.data(), static_cast<std::size_t>(t.m));
  put(kUnitEcho, "(' ',4X,10(A4,1X))", {columns});
  for (std::int32_t i = 1; i <= t.n; ++i)
    put(kUnitEcho, "(' ',A4,10(1X,I3,1X))",
        {t.rowAcronyms[static_cast<std::size_t>(i - 1)],
         Out::strided(&t.x[static_cast<std::size_t>(i - 1)], static_cast<std::size_t>(t.m), kCapacity)});
}

// RDBIN: the 0/1 matrix on unit 4, checked, with its labels.
void rdbin(Table& t) {
  getMatHeading(kUnitIn, t.heading);
  putBoth("(/,' Input data for ',/,' ',A80,/)", {t.heading});
  getMatSize(kUnitIn, t.n, t.m);
  if (t.n > kCapacity) {
    putBoth("(/,' Number of individuals ',I3,' Space available for ',I3)", {t.n, kCapacity});
    endrun(kStopIndividuals);
  }
  if (t.m > kCapacity) {
    putBoth("(/,' Number of attributes ',I3,' Space available for ',I3)", {t.m, kCapacity});
    endrun(kStopAttributes);
  }
  if (t.n < 1 || t.m < 1) {
    putBoth("(/,' Too little data input, the matrix is ',I3,' by ',I3)", {t.n, t.m});
    endrun(kStopTooLittle);
  }
  getMatRows(kUnitIn, t.x, t.n, t.m, kCapacity);
  for (std::int32_t i = 1; i <= t.n; ++i)
    for (std::int32_t k = 1; k <= t.m; ++k)
      if (t.at(i, k) != 0 && t.at(i, k) != 1) {
        putBoth("(/,' Non binary variable !!',3i3,/)", {i, k, t.at(i, k)});
        endrun(kStopNotBinary);
      }
  getMatLabels(kUnitIn, {t.rowAcronyms, t.rowHalves, t.columnAcronyms, t.columnHalves}, t.n, t.m, LabelFallback::Both,
               MessageSpacing::After);
  if (t.n <= kMostEchoed) echoTable(t);
}

void menuHeading(int unit) {
  for (std::string_view line :
       {" ", "Select index number of required coefficient", " ", "             Object s", "              1    0",
        "           1  A    B", "  Object r", "           0  C    D", " "})
    put(unit, "(' ',3X,A)", {line});
}

std::string_view coefficientName(std::int32_t k) { return kMenu[static_cast<std::size_t>(k - 1)]; }

// COEFF: 1 - S for coefficient `index` of the counts of a pair: A both 1,
// B only the first object (r) 1, C only the second (s) 1, D both 0.
double coeff(std::int32_t index, double a, double b, double c, double d) {
  double s = 0.0;
  switch (index) {
    case 1:
      s = sdiv(2.0 * a, 2.0 * a + b + c);
      break;
    case 2:
      s = sdiv(a - (b + c) + d, a + b + c + d);
      break;
    case 3:
      s = sdiv(a, a + b + c);
      break;
    case 4:
      s = sdiv(a, a + b);
      break;
    case 5:
      s = sdiv(2.0 * a, a * (b + c) + 2.0 * b * c);
      break;
    case 6:
      s = sdiv(a * (a + b + c + d), (a + b) * (a + c));
      break;
    case 7:
      s = sdiv(a, ssqrt((a + b) * (a + c)));
      break;
    case 8:
      s = sdiv(a * d - b * c, ssqrt((a + b) * (a + c) * (b + d) * (c + d)));
      break;
    case 9:
      s = sdiv(a + d, a + 2.0 * b + 2.0 * c + d);
      break;
    case 10:
      s = sdiv(a, a + b + c + d);
      break;
    case 11:
      s = sdiv(a + d, a + b + c + d);
      break;
    case 12:
      s = sdiv(a * d - b * c, a * d + b * c);
      break;
    default:
      break;
  }
  return 1.0 - s;
}

// The objects of one side of the table, each compared with the others over
// the items of the other side.
struct Side {
  std::int32_t objects;
  std::int32_t items;
  std::size_t objectStride;  // from one object to the next in the table
  std::size_t itemStride;    // from one item to the next
  std::span<const Label> acronyms;
  std::span<const Label> halves;
};

void writeDissimilarities(int unit, std::string_view prefix, const Table& t, const Side& side, std::int32_t index,
                          std::vector<double>& values) {
  putDisHeading(unit, std::string(prefix) + t.heading.str());
  putDisSize(unit, side.objects);
  values.clear();
  for (std::size_t i = 1; i < static_cast<std::size_t>(side.objects); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      // Counts indexed by x(i, k) + 2 x(j, k): D, C, B, A.
      std::array<std::int32_t, 4> counts{};
      for (std::size_t k = 0; k < static_cast<std::size_t>(side.items); ++k) {
        std::size_t at = k * side.itemStride;
        ++counts[static_cast<std::size_t>(t.x[at + i * side.objectStride] + 2 * t.x[at + j * side.objectStride])];
      }
      values.push_back(coeff(index, counts[3], counts[2], counts[1], counts[0]));
    }
  putDisValues(unit, values);
  putDisLabels(unit, side.acronyms, side.halves, side.objects);
  // Coefficients 5 and 6 can exceed 1; the values are kept as defined, but
  // every reader takes a negative dissimilarity for a missing one.
  const auto negative = std::ranges::count_if(values, [](double v) { return v < 0.0; });
  if (negative > 0)
    putBoth("(/,' Negative dissimilarities written: ',I4,' (the coefficient exceeds 1)',/,"
            "' The scaling programs will skip them as missing values')",
            {static_cast<std::int32_t>(negative)});
}

// DISBI: the individuals' file on unit 8.
void disbi(const Table& t, std::int32_t index, std::vector<double>& values) {
  writeDissimilarities(kUnitOut, "INDIVIDUALS - ", t, {t.n, t.m, 1, kCapacity, t.rowAcronyms, t.rowHalves}, index,
                       values);
}

// DISBA: the attributes' file on unit 9.
void disba(const Table& t, std::int32_t index, std::vector<double>& values) {
  writeDissimilarities(kUnitOut2, "ATTRIBUTES -  ", t, {t.m, t.n, kCapacity, 1, t.columnAcronyms, t.columnHalves},
                       index, values);
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Dunvale: dissimilarities from binary data"});
  FileName input, echo, individuals, attributes;
  needInput(kUnitIn, input, "Input of the information matrix, individ*attrib [.MAT]", "MAT", kStopNoInput);
  needEcho(echo, kStopNoEcho);
  static Table t;
  rdbin(t);
  std::int32_t index = askMenu({menuHeading, kCoefficients, coefficientName});
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(kCapacity) * (kCapacity - 1) / 2);
  needOutput(kUnitOut, individuals, "Output of dissimilarities for the individuals [.DIS]", kStopNoIndividuals);
  disbi(t, index, values);
  needOutput(kUnitOut2, attributes, "Output of dissimilarities for the attributes [.DIS]", kStopNoAttributes);
  disba(t, index, values);
  endrun(0);
}
