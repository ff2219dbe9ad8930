// Trennow: classical scaling (principal coordinates analysis) of a two-way
// DIS file. The double-centred matrix of -d*d/2 is solved for its
// eigenvectors, which are scaled into coordinates by the square roots of
// their eigenvalues; up to five dimensions are saved as a VEC file tagged
// " CLS".
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/centring.h"
#include "common/disfile.h"
#include "common/eigen.h"
#include "common/fixedtext.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr std::int32_t kMostObjects = 100;  // also the leading dimension
constexpr std::int32_t kDimensionsWanted = 5;

constexpr int kStopNoData = 1;
constexpr int kStopNoEcho = 2;
constexpr int kStopNoVector = 3;
constexpr int kStopTooMany = 4;
constexpr int kStopMissing = 5;
constexpr int kStopTooFew = 7;
constexpr int kStopNoDimension = 8;

using Square = std::array<double, static_cast<std::size_t>(kMostObjects) * kMostObjects>;

struct Dissimilarities {
  std::int32_t n = 0;
  Square dis{};
  std::array<Str<4>, kMostObjects> name1, name2;
  Str<80> title;
};

double& at(Square& m, std::int32_t i, std::int32_t j) {
  return m[static_cast<std::size_t>(j - 1) * kMostObjects + static_cast<std::size_t>(i - 1)];
}

// RDDIS1: the open DIS file into the lower triangle and a zero diagonal,
// with the labels, generated when the file has too few.
void rddis1(Dissimilarities& d, std::int32_t limit) {
  getDisHeading(kUnitIn, d.title);
  putBoth("(/,' Data file is identified as',/,' ',A80,/)", {d.title});
  getDisSize(kUnitIn, d.n);
  if (d.n > limit) {
    putBoth("(/,' Required level ',I2,' space available for ',I2)", {d.n, limit});
    endrun(kStopTooMany);
  }
  if (d.n < 2) {
    putBoth("(/,' Number of objects ',I3,' is below 2, there is nothing to scale')", {d.n});
    endrun(kStopTooFew);
  }
  getTwoWayValues(kUnitIn, d.n, [&](std::int32_t i, std::int32_t j, double x) {
    if (missingDissimilarity(x)) {
      putBoth("(/,' Missing dissimilaritie located',/)");
      endrun(kStopMissing);
    }
    at(d.dis, i, j) = x;
  });
  for (std::int32_t i = 1; i <= d.n; ++i) at(d.dis, i, i) = 0.0;
  getDisLabels(kUnitIn, d.name1, d.name2, d.n, 'I');
}

bool wantsToSave() {
  put(kUnitScreen, "(/,' Do you wish to save the vector [Y|N]? ')");
  Str<1> answer;
  return get(kUnitKeys, "(A1)", {answer}, kOnBoth) == Got::Ok && (answer == "Y" || answer == "y");
}

// The run's arrays, too large for the stack.
Dissimilarities data;
std::array<double, kMostObjects> eval{}, e{};
Square z{};

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Trennow: classical scaling"});
  FileName dataName, echoName, vecName;
  needInput(kUnitIn, dataName, "Input of the dissimilarities [.DIS]", "DIS", kStopNoData);
  needEcho(echoName, kStopNoEcho);

  rddis1(data, kMostObjects);
  dcsymm(data.n, data.dis, e, kMostObjects);
  eigdsc(kEigslv, data.dis, kMostObjects, data.n, eval, z, kMostObjects, e);
  std::int32_t ndim = kDimensionsWanted;
  eigtab(z, eval, data.n, kMostObjects, ndim);
  if (ndim == 0) {
    putBoth("(/,' No eigen value is positive, there is no configuration to save')");
    endrun(kStopNoDimension);
  }

  if (!wantsToSave()) endrun(0);
  needOutput(kUnitOut, vecName, "Output of the solution configuration [.VEC]", kStopNoVector);
  putVecHeading(kUnitOut, taggedHeading<80>(data.title, kTagClassical));
  putVecSize(kUnitOut, data.n, ndim);
  putVecRows(kUnitOut, data.name1, data.name2, z.data(), data.n, ndim, kMostObjects);
  endrun(0);
}
