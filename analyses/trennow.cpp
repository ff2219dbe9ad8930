// Trennow: classical scaling (principal coordinates analysis) of a two-way
// DIS file. The double-centred matrix of -d*d/2 is solved for its
// eigenvectors, which are scaled into coordinates by the square roots of
// their eigenvalues; up to five dimensions are saved as a VEC file tagged
// " CLS".
#include <array>
#include <cstdint>

#include "analyses/dismatrix.h"
#include "common/centring.h"
#include "common/eigen.h"
#include "common/fixedtext.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr std::int32_t kDimensionsWanted = 5;

constexpr int kStopNoData = 1;
constexpr int kStopNoEcho = 2;
constexpr int kStopNoVector = 3;
constexpr int kStopTooMany = 4;
constexpr int kStopMissing = 5;
constexpr int kStopTooFew = 7;
constexpr int kStopNoDimension = 8;
constexpr int kStopOverflow = 9;

constexpr DisReaderForm kReader{
    .capacityMessage = "(/,' Required level ',I3,' space available for ',I3)",
    .bothTriangles = false,
    .stopOnMissing = true,
    .tooManyStop = kStopTooMany,
    .missingStop = kStopMissing,
    .tooFewStop = kStopTooFew,
};

bool wantsToSave() {
  put(kUnitScreen, "(/,' Do you wish to save the vector [Y|N]? ')");
  const char c = keyAnswer('N');
  return c == 'Y' || c == 'y';
}

// The run's arrays, too large for the stack.
DisMatrix data;
std::array<double, kDisObjects> eval{}, e{};
Square z{};

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Trennow: classical scaling"});
  FileName dataName, echoName, vecName;
  needInput(kUnitIn, dataName, "Input of the dissimilarities [.DIS]", "DIS", kStopNoData);
  needEcho(echoName, kStopNoEcho);

  rddis1(data, kReader);
  dcsymm(data.n, data.dis, e, kDisObjects);
  eigdsc(kEigslv, data.dis, kDisObjects, data.n, eval, z, kDisObjects, e);
  std::int32_t ndim = kDimensionsWanted;
  eigtab(z, eval, data.n, kDisObjects, ndim);
  if (ndim == 0) {
    putBoth("(/,' No eigen value is positive, there is no configuration to save')");
    endrun(kStopNoDimension);
  }
  if (!allFinite(eval.data(), data.n, 1, kDisObjects) || !allFinite(z.data(), data.n, ndim, kDisObjects)) {
    endTooLarge("The dissimilarities are too large to scale, the solution overflows", kStopOverflow);
  }

  if (!wantsToSave()) endrun(0);
  needOutput(kUnitOut, vecName, "Output of the solution configuration [.VEC]", kStopNoVector);
  putVecHeading(kUnitOut, taggedHeading<80>(data.title, kTagClassical));
  putVecSize(kUnitOut, data.n, ndim);
  putVecRows(kUnitOut, data.name1, data.name2, z.data(), data.n, ndim, kDisObjects);
  endrun(0);
}
