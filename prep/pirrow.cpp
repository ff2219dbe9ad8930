// Pirrow: dissimilarities between the individuals of an information vector
// by Gower's general coefficient. Each attribute gives a pair a similarity
// between 0 and 1 and a weight of 0 or 1 by its column type, and the
// dissimilarity is one minus the weighted mean similarity. A negative
// continuous or ordinal value is missing: it gives its attribute no weight,
// as two zeros do on a binary attribute.
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/disfile.h"
#include "common/fixedtext.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "prep/infovec.h"

using namespace mds;

namespace {

constexpr int kStopNoData = 1;
constexpr int kStopNoEcho = 2;
constexpr int kStopNoOutput = 3;
constexpr int kStopBounds = 5;
constexpr int kStopTooLittle = 6;

constexpr std::int32_t kMaxIndividuals = 200;
constexpr std::int32_t kMaxAttributes = 25;

constexpr InfoForm kForm{
    "(' COORDINATES ',A4,1X,A4,6(1X,F8.3),6(/,22X,6(1X,F8.3)))",
    "(' Column ',I2,' known as ',2A4,' is of type ',A3)",
    "(' Scales ',A,' column ',I2,' from range [',F9.4,',',F9.4,'] to [0,1]')",
    kStopBounds,
    kStopTooLittle,
};

// A continuous or ordinal value below this is missing.
constexpr double kMissingBelow = -1e-6;
bool present(double v) { return !(v < kMissingBelow); }

// The range of each continuous and ordinal column, from its values present.
using Ranges = std::vector<ColumnRange>;

// STDRNG: those columns scaled onto [0, 1], which is then their range.
void stdrng(InfoVector& iv, Ranges& ranges) {
  stdcol(iv, kForm, present);
  for (std::int32_t j = 1; j <= iv.m; ++j)
    if (quantitative(iv.type[static_cast<std::size_t>(j - 1)])) ranges[static_cast<std::size_t>(j - 1)] = {0.0, 1.0};
}

// RANGES: their ranges as they stand.
void ranges(const InfoVector& iv, Ranges& ranges) {
  for (std::int32_t j = 1; j <= iv.m; ++j)
    if (quantitative(iv.type[static_cast<std::size_t>(j - 1)]))
      ranges[static_cast<std::size_t>(j - 1)] = columnRange(iv, j, present);
}

// Only Y and N, in either case, are taken.
void askStandardise(InfoVector& iv, Ranges& r) {
  for (;;) {
    putBoth("(/,' Do you wish to standardize the continuous',' and ordinal variables [Y|N]? ')");
    const char c = keyAnswer();
    if (c == 'Y' || c == 'y') return stdrng(iv, r);
    if (c == 'N' || c == 'n') return ranges(iv, r);
  }
}

// The dissimilarity of individuals i and j.
double gower(const InfoVector& iv, const Ranges& r, std::int32_t i, std::int32_t j) {
  double sw = 0.0;
  double swt = 0.0;
  for (std::int32_t k = 1; k <= iv.m; ++k) {
    const double a = iv.x(i, k);
    const double b = iv.x(j, k);
    double w = 1.0;
    double s = 0.0;
    switch (iv.type[static_cast<std::size_t>(k - 1)]) {
      case ColumnType::Bin:
        // Two ones agree, a one and a zero differ; two zeros say nothing
        // of the pair (Gower's rule for dichotomous attributes) and weigh 0.
        s = std::fabs(a * b) > 0.1 ? 1.0 : 0.0;
        if (std::fabs(a) <= 0.1 && std::fabs(b) <= 0.1) w = 0.0;
        break;
      case ColumnType::Cat:
        s = std::fabs(a - b) < 0.1 ? 1.0 : 0.0;
        break;
      case ColumnType::Cts:
      case ColumnType::Ord: {
        if (!present(a) || !present(b)) w = 0.0;
        const ColumnRange& range = r[static_cast<std::size_t>(k - 1)];
        s = 1.0 - sdiv(std::fabs(a - b), range.high - range.low);
        break;
      }
    }
    sw += s * w;
    swt += w;
  }
  return 1.0 - sdiv(sw, swt);
}

void writeDissimilarities(const InfoVector& iv, const Ranges& r) {
  Str<80> heading = iv.heading;
  heading.setSub(66, 70, "Gower");
  put(kUnitOut, "(A80)", {heading});
  putDisSize(kUnitOut, iv.n);
  for (std::int32_t i = 2; i <= iv.n; ++i)
    for (std::int32_t j = 1; j < i; ++j) put(kUnitOut, "(G16.9)", {gower(iv, r, i, j)});
  putDisLabels(kUnitOut, iv.rowAcronyms, iv.rowHalves, iv.n);
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Pirrow: Gower's general coefficient for mixed-type data"});
  FileName data, echo, output;
  needInput(kUnitIn, data, "Prepared standard vector file [.VEC]", "VEC", kStopNoData);
  needEcho(echo, kStopNoEcho);
  needOutput(kUnitOut, output, "File of standard dissimilarities MDS 2 - Gower [.DIS]", kStopNoOutput);
  InfoVector iv(kMaxIndividuals, kMaxAttributes);
  rdvec(iv, kForm);
  coltyp(iv);
  showColumnTypes(iv, kForm);
  Ranges r(static_cast<std::size_t>(kMaxAttributes));
  if (typlst(iv).holdsQuantitative()) askStandardise(iv, r);
  writeDissimilarities(iv, r);
  endrun(0);
}
