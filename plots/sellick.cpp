// Sellick: the biplot of a data matrix with an exponent alpha between 0 and
// 1, from its singular value decomposition: the individuals' coordinates
// U S^alpha and the attributes' V S^(1-alpha) on at most five axes, saved
// as two VEC files tagged " BIP" for the plotting programs. Alpha 0 and 1
// show the fit of each axis.
#include <cmath>
#include <cstdint>
#include <span>

#include "common/fixedtext.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/vecfile.h"
#include "plots/alphabiplot.h"
#include "plots/biplotdata.h"

using namespace mds;

namespace {

// Stop numbers.
constexpr int kStopDone = 0;
constexpr int kStopNoData = 1;
constexpr int kStopNoEcho = 2;
constexpr int kStopNoRows = 3;
constexpr int kStopNoColumns = 4;
constexpr int kStopTooLarge = 5;
// 7: the eigen driver's sort (kEigdscSellick), beyond its capacity.
constexpr int kStopNegative = 8;
constexpr int kStopTooLittle = 9;
constexpr int kStopOverflow = 10;

constexpr DataReaderForm kReader{false, kStopTooLarge, kStopTooLittle, endrun};

// Alpha lies strictly between these; values this near 0 or 1 are taken as
// those ends.
constexpr double kAlphaLow = -1.0E-11;
constexpr double kAlphaHigh = 1.00000000001;
constexpr double kAlphaEnd = 1.0E-11;

// The run's arrays, too large for the stack.
BiplotData data;
AlphaBiplot biplot;

double askAlpha() {
  for (;;) {
    putBoth("(/,' Input alpha [0,1], 0 for J''K biplot and 1 for',' principal components ')");
    double alpha = 0.0;
    if (getFree(kUnitKeys, {alpha}, kOnError) == Got::Ok && alpha > kAlphaLow && alpha < kAlphaHigh) return alpha;
  }
}

bool wantsToSave() {
  put(kUnitScreen, "(/,' Do you wish to save the vectors [Y|N]? ')");
  const char c = keyAnswer();
  return c != 'N' && c != 'n';
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Sellick: biplot with exponent alpha"});
  FileName dataName, echoName;
  needInput(kUnitIn, dataName, "Input of the data matrix [.VEC]", "VEC", kStopNoData);
  needEcho(echoName, kStopNoEcho);

  rddata(data, kReader);
  const Standardize which = askStandardize();
  if (which != Standardize::None)
    put(kUnitEcho, "(/,' Standardizes ',A,/)", {which == Standardize::Columns ? "columns" : "rows"});
  standardize(data, which);

  decompose(biplot, data, kStopNegative);
  if (!std::isfinite(biplot.d[0]))
    endTooLarge("The data are too large to analyse, their cross products overflow", kStopOverflow);
  const double alpha = askAlpha();
  put(kUnitEcho, "(' alpha is ',F12.5)", {alpha});
  const bool jk = std::fabs(alpha) < kAlphaEnd;
  const std::span<double> kept(biplot.d.data(), static_cast<std::size_t>(biplot.r));
  if (jk)
    centab(kept);
  else if (std::fabs(1.0 - alpha) < kAlphaEnd)
    vartab(kept);
  alpcrd(biplot, data, alpha);

  if (!wantsToSave()) endrun(kStopDone);
  if (jk) {
    ptscal(biplot.g, data.n, biplot.r, kBiplotRows, data.n - 1, 0.5);
    ptscal(biplot.h, data.m, biplot.r, kCrossLd, data.n - 1, -0.5);
  }
  FileName xName, yName;
  needOutput(kUnitOut, xName, "Output of the X solution configuration [.VEC]", kStopNoRows);
  putBiplotHeading(kUnitOut, data.heading, alpha, "X");
  putVecSize(kUnitOut, data.n, biplot.r);
  putVecRows(kUnitOut, data.rowAcronyms, data.rowHalves, biplot.g.data(), data.n, biplot.r, kBiplotRows);
  needOutput(kUnitOut2, yName, "Output of the Y solution configuration [.VEC]", kStopNoColumns);
  putBiplotHeading(kUnitOut2, data.heading, alpha, "Y");
  putVecSize(kUnitOut2, data.m, biplot.r);
  putVecRows(kUnitOut2, data.columnAcronyms, data.columnHalves, biplot.h.data(), data.m, biplot.r, kCrossLd);
  endrun(kStopDone);
}
