// Tolvane: dissimilarities between the individuals of an information vector
// of mixed-type data and, on request, between its attributes. Each is a
// weighted sum of the scores of the pair, the weights coming from an
// eigenvector of the product of the two score matrices; one file of
// dissimilarities of each kind is written for each eigenvalue chosen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/disfile.h"
#include "common/fixedtext.h"
#include "common/records.h"
#include "common/runframe.h"
#include "common/safemath.h"
#include "common/sorts.h"
#include "prep/eigenweights.h"
#include "prep/infovec.h"
#include "prep/mixedscores.h"

using namespace mds;

namespace {

constexpr int kStopNoData = 1;
constexpr int kStopNoEcho = 2;
constexpr int kStopExponent = 3;
constexpr int kStopNoOutput = 5;
constexpr int kStopNoEigenvalue = 6;
constexpr int kStopBounds = 7;
constexpr int kStopNegative = 9;
constexpr int kStopSort = 11;
constexpr int kStopTooLittle = 12;
constexpr int kStopOverflow = 13;

constexpr std::int32_t kMaxIndividuals = 200;
constexpr std::int32_t kMaxAttributes = 50;
static_assert(kMaxAttributes <= kEigenOrder && kMaxIndividuals <= kMostWeighed);

constexpr InfoForm kForm{
    "(' Coordinates ',A4,1X,A4,5(1X,f10.3),10(/,' ',21X,5(1X,f10.3)))",
    "(' Column ',I2,' known as ',A4,1x,a4,' is of type ',A3)",
    "(' Scales ',A,' column ',I2,' from range [',f10.3,',',f10.3,'] to [0,1]')",
    kStopBounds,
    kStopTooLittle,
};

constexpr SortLimits kSort{12, 0, kStopSort, endrun};

// The arrays of a run, taken once.
struct Work {
  InfoVector iv{kMaxIndividuals, kMaxAttributes};
  ScoreMatrices scores{kMaxIndividuals, kMaxAttributes};
  EigenSystem eigen;
  std::array<double, kEigenOrder> list{};
  std::vector<double> w = std::vector<double>(kMaxAttributes);   // attribute weights
  std::vector<double> v = std::vector<double>(kMaxIndividuals);  // individual weights
};

[[noreturn]] void exponentiationError() {
  for (int unit : {kUnitScreen, kUnitEcho}) putFree(unit, {"Exponentiation error"});
  endrun(kStopExponent);
}

void overflow() { endTooLarge("The scores are too large to weight, the solution overflows", kStopOverflow); }

void blankLine() {
  for (int unit : {kUnitScreen, kUnitEcho}) putFree(unit, {" "});
}

char askYesNo(std::string_view layout) {
  putBoth(layout);
  return keyAnswer();
}

// The continuous and ordinal columns scaled to [0, 1] on request.
void askStandardise(InfoVector& iv) {
  char c = askYesNo("(/,' Do you wish to standardize the continuous',' and ordinal variables [Y|N]? ')");
  if (c == 'Y' || c == 'y') stdcol(iv, kForm);
}

// The product of the score matrices and its eigenvalues: of the attributes
// when they are no more than the individuals, else of the individuals.
bool byAttributes(const InfoVector& iv) { return iv.m <= iv.n; }

std::int32_t eigenStep(Work& r) {
  if (byAttributes(r.iv))
    crossm(r.scores, r.iv.n, r.iv.m, r.eigen);
  else
    crossn(r.scores, r.iv.n, r.iv.m, r.eigen);
  solveProduct(r.eigen);
  if (!finiteSolution(r.eigen)) overflow();
  if (r.eigen.ierr != 0) {
    putBoth("(/,' ',I3,' Error return from eigen routine',/)", {r.eigen.ierr});
    if (byAttributes(r.iv)) putBoth("(//,'  This matrix may cause problems, refer it to Tavi Quillon' //)");
  }
  return eiglst(r.eigen, r.list, kStopNoEigenvalue);
}

std::int32_t askCount(std::int32_t npos) {
  if (npos <= 1) return 1;
  putBoth(
      "(/,' It is usual to accept the maximum eigen value.',/,' How many eigen values are of interest [<',I2,']? ')",
      {npos + 1});
  double typed = 0.0;
  getFree(kUnitKeys, {typed});
  std::int32_t k = std::clamp(typedCount(typed), 1, npos);
  putBoth("(' ',I2)", {k});
  return k;
}

bool askAttributes() {
  for (;;) {
    char c = askYesNo("(/,' Do you require dissimilarities for the attributes as',' well [Y|N]? ')");
    if (c == 'y') c = 'Y';
    if (c == 'n') c = 'N';
    if (c != 'Y' && c != 'N') continue;
    putBoth("(' ',A)", {std::string_view(&c, 1)});
    return c == 'Y';
  }
}

// DISOPN: the next file of dissimilarities on unit 8.
void disopn() {
  FileName name;
  needOutput(kUnitOut, name, "File of standard dissimilarities for MDS [.DIS]", kStopNoOutput);
}

// Columns 1 to 61 of the data heading, then the tag; when more than one
// eigenvalue is used, the number of the one in column 65; from the 10th
// on, its tens in column 65 and its units in column 66, a blank of the
// tag otherwise.
Str<80> disHeading(const Str<80>& heading, std::string_view tag, std::int32_t l, std::int32_t k) {
  Str<80> h = heading.sub(1, 61);
  h.setSub(62, 70, tag);
  if (k > 1) {
    if (l < 10) {
      h.at(65) = static_cast<char>('0' + l);
    } else {
      h.at(65) = static_cast<char>('0' + l / 10);
      h.at(66) = static_cast<char>('0' + l % 10);
    }
  }
  return h;
}

void writeValue(std::int32_t i, std::int32_t j, double d) {
  if (!std::isfinite(d)) overflow();
  if (d < 0.0) {
    for (int unit : {kUnitScreen, kUnitEcho}) putFree(unit, {"Negative!! ", i, j, d});
    endrun(kStopNegative);
  }
  put(kUnitOut, "(G16.9)", {d});
}

// DISIND: the individuals, their scores weighted by the attribute weights.
void disind(const Str<80>& heading, const MixedScores& s, std::span<const double> w) {
  const InfoVector& iv = s.data();
  putDisHeading(kUnitOut, heading);
  putDisSize(kUnitOut, iv.n);
  for (std::int32_t i = 2; i <= iv.n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      double d = 0.0;
      for (std::int32_t k = 1; k <= iv.m; ++k) {
        double score = 0.0;
        if (!s.ivscor(score, i, j, k)) exponentiationError();
        d += w[static_cast<std::size_t>(k - 1)] * score;
      }
      writeValue(i, j, d);
    }
  putDisLabels(kUnitOut, iv.rowAcronyms, iv.rowHalves, iv.n);
}

// DISATT: the attributes, their scores weighted by the individual weights.
void disatt(const Str<80>& heading, const MixedScores& s, std::span<const double> v) {
  const InfoVector& iv = s.data();
  putDisHeading(kUnitOut, heading);
  putDisSize(kUnitOut, iv.m);
  for (std::int32_t a = 2; a <= iv.m; ++a)
    for (std::int32_t b = 1; b < a; ++b) {
      double d = 0.0;
      for (std::int32_t i = 1; i <= iv.n; ++i) {
        double score = 0.0;
        if (!s.attscr(score, a, b, i)) exponentiationError();
        d += v[static_cast<std::size_t>(i - 1)] * score;
      }
      writeValue(a, b, d);
    }
  putDisLabels(kUnitOut, iv.columnAcronyms, iv.columnHalves, iv.m);
}

// Selection l of k: the weights from the l-th eigenvector, and the files.
void writeSelection(Work& r, const MixedScores& s, std::int32_t l, std::int32_t k, bool attributes) {
  const InfoVector& iv = r.iv;
  if (byAttributes(iv)) {
    eigpik(r.eigen, r.w);
  } else {
    eigpik(r.eigen, r.v);
    attwgt(r.scores, iv.n, iv.m, r.v, r.w);
  }
  weight(iv.columnAcronyms, iv.columnHalves, r.w, iv.m, kSort);
  disopn();
  disind(disHeading(iv.heading, " Ind  WEX", l, k), s, r.w);
  closeUnit(kUnitOut);
  if (!attributes) return;
  indwgt(r.scores, iv.n, iv.m, r.w, r.v);
  weight(iv.rowAcronyms, iv.rowHalves, r.v, iv.n, kSort);
  disopn();
  disatt(disHeading(iv.heading, " Att  WEX", l, k), s, r.v);
  closeUnit(kUnitOut);
}

}  // namespace

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Tolvane: dissimilarities from mixed-type data by eigen weighting"});
  FileName data, echo;
  needInput(kUnitIn, data, "Input of the information vector [.VEC]", "VEC", kStopNoData);
  needEcho(echo, kStopNoEcho);
  Work r;
  InfoVector& iv = r.iv;
  rdvec(iv, kForm);
  coltyp(iv);
  showColumnTypes(iv, kForm);
  TypeList types = typlst(iv);
  if (types.holdsQuantitative()) askStandardise(iv);
  blankLine();
  Exponents e;
  alphin(types, e);
  betain(types, e);
  MixedScores s(iv, e);
  if (!scores(s, r.scores)) exponentiationError();
  std::int32_t npos = eigenStep(r);
  std::int32_t k = askCount(npos);
  bool attributes = askAttributes();
  for (std::int32_t l = 1; l <= k; ++l) writeSelection(r, s, l, k, attributes);
  endrun(0);
}
