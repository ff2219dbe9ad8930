// Morvath: individual differences scaling of three-way data. K matrices of
// dissimilarities among the same N objects (a DIS file of several
// matrices) are fitted by weights of the individuals (mode A) and
// coordinates of the objects (modes B and C, made equal at the end) by
// alternating least squares. Each mode starts from a VEC file or at
// random; the weights go to a VEC file tagged " IND" and the coordinates to
// one tagged " ATT", the dimensions in decreasing order of the first
// individual's weights.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "analyses/threeway.h"
#include "common/disfile.h"
#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/vecfile.h"

using namespace mds;

namespace {

constexpr std::int32_t kMostIndividuals = kThreeWayMost;
constexpr std::int32_t kMostObjects = kThreeWayMost;
constexpr std::int32_t kMostDimensions = kThreeWayMost;
constexpr std::int32_t kFewestDimensions = 2;
constexpr std::int32_t kWrittenDimensions = 5;

constexpr double kDefaultTolerance = 1.0E-6;
constexpr std::int32_t kDefaultCycles = 20;

enum Stop : int {
  kNoData = 1,
  kNoEcho = 2,
  kNoIndividuals = 3,
  kNoAttributes = 4,
  kTooFewIndividuals = 5,
  kTooManyIndividuals = 6,
  kTooManyObjects = 7,
  kMissing = 8,
  kTooFewObjects = 9,
  kOverflow = 10,
};

using Labels = std::array<Label, kThreeWayMost>;

struct Dataset {
  ThreeWayData d;
  Labels il1, il2;  // individuals
  Labels al1, al2;  // objects (the attributes)
  Str<80> title;
};

// RDDIS3: the DIS file of several matrices on unit 4, each matrix with a
// zero diagonal, then the labels of the individuals and of the objects.
void rddis3(Dataset& s) {
  ThreeWayData& d = s.d;
  getDisHeading(kUnitIn, s.title);
  putBoth("(/,' Data file is identified as',/,' ',A80,/)", {s.title});
  getDisSize(kUnitIn, d.n, d.k);
  putBoth("(' Expects results for ',I2,' attributes on ',I2,' individuals')", {d.n, d.k});
  if (d.k <= 1) {
    putBoth("(/,' Too few individuals provided')");
    endrun(kTooFewIndividuals);
  }
  if (d.k > kMostIndividuals) {
    putBoth("(/,' Required level ',I2,' space available for ',I2)", {d.k, kMostIndividuals});
    endrun(kTooManyIndividuals);
  }
  if (d.n > kMostObjects) {
    putBoth("(/,' Required level ',I2,' space available for ',I2)", {d.n, kMostObjects});
    endrun(kTooManyObjects);
  }
  if (d.n < 2) {
    putBoth("(/,' Number of attributes ',I3,' is below 2, there is nothing to scale')", {d.n});
    endrun(kTooFewObjects);
  }
  for (std::int32_t l = 1; l <= d.k; ++l) {
    getTwoWayValues(kUnitIn, d.n, [&](std::int32_t i, std::int32_t j, double x) {
      if (missingDissimilarity(x)) {
        putBoth("(/,' Missing dissimilaritie located',/)");
        endrun(kMissing);
      }
      d.at(l, packedAt(i, j)) = x;
    });
    for (std::int32_t i = 1; i <= d.n; ++i) d.at(l, packedAt(i, i)) = 0.0;
  }
  if (!getDisLabels(kUnitIn, s.il1, s.il2, d.k, 'I')) {
    acrblk(s.al1, s.al2, d.n, 'A');
    return;
  }
  getDisLabels(kUnitIn, s.al1, s.al2, d.n, 'A');
}

double askTolerance() {
  double errtol = kDefaultTolerance;
  putBoth("(/,' Input tolerance, default value is ',G16.9,',',/,' and is adopted if a negative value is input ')",
          {errtol});
  double typed = 0.0;
  getFree(kUnitKeys, {typed});
  if (typed > 0.0) errtol = typed;
  putBoth("(' ',G16.9)", {errtol});
  return errtol;
}

std::int32_t askCycles() {
  std::int32_t ncyc = kDefaultCycles;
  putBoth("(/,' Input maximum number of cycles, default value is ',I2,',',/,"
          "' and is adopted if a negative value is input ')",
          {ncyc});
  double typed = 0.0;
  getFree(kUnitKeys, {typed});
  if (typedCount(typed) > 0) ncyc = typedCount(typed);
  putBoth("(' ',I5)", {ncyc});
  return ncyc;
}

// Between 2 and the number of data values over the parameters of one
// dimension, the upper bound winning; never beyond the capacity.
std::int32_t askDimensions(std::int32_t n, std::int32_t k) {
  const double nn = n;
  const std::int32_t imax = toInt(nn * nn * k / (2.0 * nn + k));
  putBoth("(/,' Input maximum number of dimensions,',' acceptable range is (',I3,',',I3,'),',/,"
          "' and ',I1,' is adopted if a negative value is input ')",
          {kFewestDimensions, imax, kFewestDimensions});
  double typed = 0.0;
  getFree(kUnitKeys, {typed});
  std::int32_t ndim = std::max(typedCount(typed), kFewestDimensions);
  ndim = std::min(ndim, imax);
  if (ndim > kMostDimensions) {
    putBoth("(/,' Space is available for ',I2,' dimensions, which are adopted')", {kMostDimensions});
    ndim = kMostDimensions;
  }
  putBoth("(' ',I5)", {ndim});
  return ndim;
}

// The start of one mode.
struct StartFile {
  int unit;
  const char* title;
  const char* headingMessage;
};

constexpr StartFile kStartA{kUnitIn1, "Input of the initial A vector (optional) - Indiv [.VEC]",
                            "(/,' First input vector is  ',A80,/)"};
constexpr StartFile kStartB{kUnitIn2, "Input of the initial B vector (optional) - Attr [.VEC]",
                            "(/,' Second input vector is ',A80,/)"};
constexpr StartFile kStartC{kUnitIn3, "Input of the initial C vector (optional) - Attr [.VEC]",
                            "(/,' Third input vector is  ',A80,/)"};

// A start file that ends early or holds a value that cannot be read is not
// used: its mode is started at random.
std::int32_t unusable(Got got) {
  if (got == Got::End)
    putBoth("(/,' Start file ends before its last record',/,' Error on input, initiallisation follows',/)");
  else
    putBoth("(/,' Start file holds a value that cannot be read',/,' Error on input, initiallisation follows',/)");
  return 1;
}

// Reads the start of mode x; returns the mode's flag, 0 when the file was
// accepted (its cycle count then in ncyc0).
std::int32_t readStart(const StartFile& form, ModeMatrix& x, std::int32_t ndim, std::span<const Label> expected,
                       std::int32_t& ncyc0) {
  FileName name;
  filnam("ON ", form.unit, "OLD", name, form.title);
  if (name.blank()) return 1;
  extchk(name, "VEC", "vec");
  Str<80> heading;
  Got got = getVecHeading(form.unit, heading, kOnBoth);
  if (got != Got::Ok) return unusable(got);
  putBoth(form.headingMessage, {heading});
  std::int32_t rows = 0, columns = 0;
  got = get(form.unit, "(3I3)", {rows, columns, ncyc0}, kOnBoth);
  if (got != Got::Ok) return unusable(got);
  if (rows != x.rows || columns != ndim) {
    putBoth("(/,' Expected parameters ',2I3,' input parameters ',2I3,/,' Error on input, initiallisation follows',/)",
            {x.rows, ndim, rows, columns});
    return 1;
  }
  std::int32_t flag = 0;
  for (std::int32_t i = 1; i <= x.rows; ++i) {
    Label acronym, half;
    got = getVecRow(form.unit, kFullRowLayout, acronym, half, &x(i, 1), static_cast<std::size_t>(ndim),
                    ModeMatrix::kLd, kOnBoth);
    if (got != Got::Ok) return unusable(got);
    const Label& want = expected[static_cast<std::size_t>(i - 1)];
    if (!acronym.blank() && !(acronym == want)) {
      flag = 1;
      putBoth("(' Acronym mis-match ',2A4)", {acronym, want});
    }
  }
  if (flag == 1)
    putBoth("(/,' Expected acronyms do not match those input',/,' Error on input, initiallisation follows',/)");
  return flag;
}

// The start files of the three modes and the cycles carried from them.
std::int32_t readStarts(Modes& m, ModeFlags& f, const Dataset& s) {
  std::int32_t icyc0 = 0, ncyc0 = 0;
  f.fa = readStart(kStartA, m.a, m.ndim, s.il1, ncyc0);
  if (f.fa == 0) icyc0 = ncyc0;
  f.fb = readStart(kStartB, m.b, m.ndim, s.al1, ncyc0);
  if (f.fb == 0) icyc0 = std::max(icyc0, ncyc0);
  f.fc = readStart(kStartC, m.c, m.ndim, s.al1, ncyc0);
  if (f.fc == 0) icyc0 = std::max(icyc0, ncyc0);
  // Read once: the outputs may take the start files' places.
  for (const StartFile* form : {&kStartA, &kStartB, &kStartC}) closeUnit(form->unit);
  return icyc0;
}

bool wantsToSave() {
  put(kUnitScreen, "(/,' Do you wish to save the vectors [Y|N]? ')");
  const char c = keyAnswer('N');
  return c == 'Y' || c == 'y';
}

// One output file: the heading with its tag, the size record, and the
// first five dimensions of x in the written order.
void writeMode(int unit, const Str<80>& title, VecTag tag, const ModeMatrix& x, std::span<const Label> l1,
               std::span<const Label> l2, std::int32_t ndim, std::span<const std::int32_t> order, std::int32_t icyc) {
  const std::int32_t written = std::min(ndim, kWrittenDimensions);
  ModeMatrix ordered;
  ordered.rows = x.rows;
  for (std::int32_t t = 1; t <= written; ++t)
    for (std::int32_t i = 1; i <= x.rows; ++i) ordered(i, t) = x(i, order[static_cast<std::size_t>(t - 1)]);
  putVecHeading(unit, taggedHeading<80>(title, tag));
  putVecSize(unit, x.rows, written, icyc);
  putVecRows(unit, l1, l2, ordered.data(), x.rows, written, ModeMatrix::kLd);
}

std::int32_t plus(std::int32_t a, std::int32_t b) {
  return b > 0 && a > std::numeric_limits<std::int32_t>::max() - b ? std::numeric_limits<std::int32_t>::max() : a + b;
}

// The run's arrays, kept off the stack.
Dataset data;
Modes modes;
AlsWork work;

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Morvath: individual differences scaling of three-way data"});
  FileName disName, echoName, indName, attName;
  needInput(kUnitIn, disName, "Input of the dissimilarities [.DIS]", "DIS", kNoData);
  needEcho(echoName, kNoEcho);

  rddis3(data);
  CycleLimits limits;
  limits.errtol = askTolerance();
  std::int32_t ncyc = askCycles();
  modes.ndim = askDimensions(data.d.n, data.d.k);
  dcen3w(data.d);

  modes.a.rows = data.d.k;
  modes.b.rows = data.d.n;
  modes.c.rows = data.d.n;
  limits.tol = inversionTolerances();
  ModeFlags flags;
  limits.icyc0 = readStarts(modes, flags, data);
  initmd(modes, flags);
  limits.ncyc = plus(ncyc, limits.icyc0);
  const std::int32_t icyc = fitModes(data.d, modes, flags, limits, work);
  if (!allFinite(modes.a.data(), modes.a.rows, modes.ndim, ModeMatrix::kLd) ||
      !allFinite(modes.c.data(), modes.c.rows, modes.ndim, ModeMatrix::kLd)) {
    endTooLarge("The dissimilarities are too large to scale, the solution overflows", kOverflow);
  }
  const auto order = dimensionOrder(modes.a, modes.ndim);

  if (!wantsToSave()) endrun(0);
  needOutput(kUnitOut, indName, "Output of the individuals solution configuration [.VEC]", kNoIndividuals);
  writeMode(kUnitOut, data.title, kTagIndividuals, modes.a, data.il1, data.il2, modes.ndim, order, icyc);
  needOutput(kUnitOut2, attName, "Output of the attribute weights [.VEC]", kNoAttributes);
  writeMode(kUnitOut2, data.title, kTagAttributes, modes.c, data.al1, data.al2, modes.ndim, order, icyc);
  endrun(0);
}
