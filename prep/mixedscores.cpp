#include "prep/mixedscores.h"

#include <cmath>
#include <cstddef>

#include "common/records.h"

namespace mds {
namespace {

constexpr double kZero = 1e-11;  // magnitudes below are zero
constexpr double kHuge = 1e11;   // bases from here on are too large
constexpr double kSame = 0.1;    // binary and categorical values this close agree

// The class of a pair of columns: 0 both continuous or ordinal, 1 both
// binary or categorical, 2 one of each.
std::size_t pairClass(ColumnType a, ColumnType b) {
  if (quantitative(a) == quantitative(b)) return quantitative(a) ? 0 : 1;
  return 2;
}

struct Question {
  std::string_view first, second;
};
// Indexed by pairClass, in the same order as Exponents::alpha; the three must change together.
constexpr std::array<Question, 3> kAlphaQuestions = {{
    {" Input alpha exponent for continuous, ", "continuous v ordinal and ordinal "},
    {" Input alpha exponent for binary, ", "binary v categorical and categorical "},
    {" Input alpha exponent for cts v cat (or bin)", " and ordinal v cat (or bin) "},
}};

void askExponent(double& e) {
  getFree(kUnitKeys, {e});
  put(kUnitEcho, "(' ',F9.2)", {e});
}

}  // namespace

void alphin(const TypeList& types, Exponents& e) {
  // Clears earlier answers; the value must not exceed kNotGiven, or the questions below would be
  // skipped.
  e.alpha = {-999.0, -999.0, -999.0};
  for (std::int32_t i = 0; i < types.count; ++i)
    for (std::int32_t j = 0; j < types.count; ++j) {
      std::size_t c = pairClass(types.list[static_cast<std::size_t>(i)], types.list[static_cast<std::size_t>(j)]);
      if (e.alpha[c] > kNotGiven) continue;
      putBoth("(2A)", {kAlphaQuestions[c].first, kAlphaQuestions[c].second});
      askExponent(e.alpha[c]);
    }
}

void betain(const TypeList& types, Exponents& e) {
  for (std::int32_t i = 0; i < types.count; ++i) {
    ColumnType t = types.list[static_cast<std::size_t>(i)];
    // Types compared by equality have no beta. The beta of an absent type keeps its old value,
    // which ivscor does not read.
    if (!quantitative(t)) continue;
    const char* question =
        t == ColumnType::Cts ? "Input bethe exponent for continuous " : "Input bethe exponent for ordinal ";
    for (int unit : {kUnitScreen, kUnitEcho}) putFree(unit, {question});
    askExponent(e.beta[t == ColumnType::Cts ? 0 : 1]);
  }
}

bool powchk(double& r, double b, double p) {
  // Tested first, so exponent 1 passes any base through, even zero or a huge one. After the next
  // test, a zero base is left only with an exponent that is not positive: base 0 gives 0 for
  // exponent 2 but fails for -1.
  if (std::fabs(p - 1.0) < kZero) {
    r = b;
    return true;
  }
  if (std::fabs(b) < kZero && p > kZero) {
    r = 0.0;
    return true;
  }
  if (std::fabs(b) <= kZero || std::fabs(b) >= kHuge) {
    r = 1.0;
    return false;
  }
  r = std::pow(b, p);
  return true;
}

bool MixedScores::ivscor(double& s, std::int32_t i, std::int32_t j, std::int32_t k) const {
  const double d = std::fabs(iv_.x(i, k) - iv_.x(j, k));
  switch (iv_.type[static_cast<std::size_t>(k - 1)]) {
    case ColumnType::Cts:
      return powchk(s, d, e_.beta[0]);
    case ColumnType::Ord:
      return powchk(s, d, e_.beta[1]);
    case ColumnType::Bin:
    case ColumnType::Cat:
      break;
  }
  // No exponent applies here, and the size of the difference does not matter: codes 3 and 4 score
  // 1, as do 3 and 9.
  s = d <= kSame ? 0.0 : 1.0;
  return true;
}

bool MixedScores::attscr(double& s, std::int32_t ka, std::int32_t kb, std::int32_t i) const {
  const ColumnType ta = iv_.type[static_cast<std::size_t>(ka - 1)];
  const ColumnType tb = iv_.type[static_cast<std::size_t>(kb - 1)];
  const std::size_t c = pairClass(ta, tb);
  if (c == 0) return powchk(s, std::fabs(iv_.x(i, ka) - iv_.x(i, kb)), e_.alpha[0]);
  if (c == 1) {
    // How many individuals agree with i on one attribute and not on the
    // other. The proportion is raised to ALPHA(2) through the guarded
    // power, as the other two classes are raised to theirs, so the
    // exponent asked for this class takes effect.
    std::int32_t na = 0, nb = 0, nab = 0;
    for (std::int32_t k = 1; k <= iv_.n; ++k) {
      const bool a = std::fabs(iv_.x(k, ka) - iv_.x(i, ka)) < kSame;
      const bool b = std::fabs(iv_.x(k, kb) - iv_.x(i, kb)) < kSame;
      na += a;
      nb += b;
      nab += a && b;
    }
    // The share of individuals on which the two groupings around i disagree, halved: with n = 5,
    // na = 3, nb = 2 and nab = 1 it is 3 / 10 = 0.3. Individual i is in all three counts and
    // cancels out.
    return powchk(s, static_cast<double>(na + nb - 2 * nab) / (2.0 * iv_.n), e_.alpha[1]);
  }
  // The mean of the quantitative attribute over the individuals in i's
  // class of the other, against i's own value of that quantitative
  // attribute, X(i, t): a value on the mean's own scale, as the class 1
  // score compares two values of individual i.
  const std::int32_t cat = quantitative(ta) ? kb : ka;
  const std::int32_t qty = quantitative(ta) ? ka : kb;
  double sum = 0.0;
  std::int32_t count = 0;
  // The loop includes i itself, so count is at least 1 at the division. Values 2, 4 and 9 in the
  // class have mean 5; if i's own is 2, the base is 3.
  for (std::int32_t k = 1; k <= iv_.n; ++k)
    if (std::fabs(iv_.x(i, cat) - iv_.x(k, cat)) <= kSame) {
      sum += iv_.x(k, qty);
      ++count;
    }
  return powchk(s, std::fabs(sum / count - iv_.x(i, qty)), e_.alpha[2]);
}

bool scores(const MixedScores& s, ScoreMatrices& m) {
  const InfoVector& iv = s.data();
  for (std::int32_t i = 1; i <= iv.n; ++i)
    for (std::int32_t k = 1; k <= iv.m; ++k) {
      double sum = 0.0;
      for (std::int32_t j = 1; j <= iv.n; ++j) {
        // An individual's difference from itself is 0, which would fail under a negative exponent.
        if (j == i) continue;
        double v = 0.0;
        if (!s.ivscor(v, i, j, k)) {
          for (int unit : {kUnitScreen, kUnitEcho}) {
            putFree(unit, {"Source of error "});
            put(unit, "(' ',a,2i3,a,i3)", {"Individuals ", i, j, " attribute ", k});
            put(unit, "(' ',a,2f8.4,a)", {"Values agree ", iv.x(i, k), iv.x(j, k), " yet negative exponent"});
          }
          return false;
        }
        sum += v;
      }
      m.a(i, k) = sum;
    }
  for (std::int32_t a = 1; a <= iv.m; ++a)
    for (std::int32_t i = 1; i <= iv.n; ++i) {
      double sum = 0.0;
      // Here b = a is included. Its base is 0, so it adds nothing under a positive exponent, while
      // an exponent of zero or below makes scores return false.
      for (std::int32_t b = 1; b <= iv.m; ++b) {
        double v = 0.0;
        if (!s.attscr(v, a, b, i)) return false;
        sum += v;
      }
      m.c(a, i) = sum;
    }
  return true;
}

}  // namespace mds
