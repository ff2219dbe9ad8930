// The measures of dissimilarity between data vectors, against values that
// R computes for the same rows, and at the edges where their formulas meet
// a zero denominator or equal rows.
#include "prep/measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "drive.h"
#include "reference.h"

namespace {

using mds::DataView;

// A matrix given by rows, held by columns with a leading dimension larger
// than the row count, as the program holds its data.
struct Matrix {
  static constexpr std::int32_t kLd = 7;
  std::vector<double> x;
  std::int32_t n;
  std::int32_t m;
  Matrix(std::int32_t rows, std::int32_t cols, const std::vector<double>& byRows)
      : x(static_cast<std::size_t>(kLd * cols), 1e30), n(rows), m(cols) {
    for (std::int32_t i = 0; i < rows; ++i)
      for (std::int32_t k = 0; k < cols; ++k)
        x[static_cast<std::size_t>(k * kLd + i)] = byRows[static_cast<std::size_t>(i * cols + k)];
  }
  DataView view() const { return {x.data(), n, m, kLd}; }
};

// The rows of parnow-six.vec.
const Matrix kSix(6, 4, {1.2, 3.4, 0.5, 7.1, 2.8, 1.1, 4.3, 2.2, 0.9, 5.6, 2.7, 3.3,
                         4.4, 2.9, 1.8, 0.6, 3.1, 0.7, 6.2, 5.5, 2.5, 4.8, 3.9, 1.4});

const mdstest::ReferenceCases& reference() { return mdstest::referenceCases("parnow_reference.txt"); }

using PairValue = std::function<double(const DataView&, std::int32_t, std::int32_t)>;

// Every pair i > j in the order of the output file.
std::vector<double> pairValues(const DataView& v, const PairValue& f) {
  std::vector<double> out;
  for (std::int32_t i = 2; i <= v.n; ++i)
    for (std::int32_t j = 1; j < i; ++j) out.push_back(f(v, i, j));
  return out;
}

// The Mahalanobis distance of one pair, the inverse given packed.
double mahalanobis(const DataView& v, std::int32_t i, std::int32_t j, const std::vector<double>& packed) {
  std::vector<double> full(static_cast<std::size_t>(v.m * v.m));
  std::vector<double> diff(static_cast<std::size_t>(v.m * mds::kMahalanobisLanes));
  mds::unpack(packed, v.m, full);
  double out = -1.0;
  mds::covdst(v, i, j, 1, full, diff, std::span<double>(&out, 1));
  return out;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_NEAR(got[k], want[k], 1e-12 * std::max(1.0, std::fabs(want[k]))) << what << " value " << k + 1;
}

TEST(Measures, AgreeWithIndependentValues) {
  const std::vector<double> weights = {0.5, 2, 1, 3};
  const std::vector<double> negative = {1, -5, 1, 1};
  struct Case {
    const char* name;
    PairValue f;
  } cases[] = {
      {"euclidean", mds::dist2},
      {"weighted", [&](const DataView& v, int i, int j) { return mds::wdist(v, i, j, weights); }},
      {"weighted_negative", [&](const DataView& v, int i, int j) { return mds::wdist(v, i, j, negative); }},
      {"mahalanobis", [&](const DataView& v, int i, int j) { return mahalanobis(v, i, j, reference().at("covariance_inverse")); }},
      {"cityblock", mds::citybk},
      {"minkowski3", [](const DataView& v, int i, int j) { return mds::powdst(v, i, j, 3.0); }},
      {"minkowski1.5", [](const DataView& v, int i, int j) { return mds::powdst(v, i, j, 1.5); }},
      {"canberra", mds::canber},
      {"braycurtis", mds::sumrat},
      {"bhattacharyya", mds::rootdf},
      {"angular", mds::angsep},
      {"correlation", mds::correl},
  };
  for (const Case& c : cases) expectNear(pairValues(kSix.view(), c.f), reference().at(c.name), c.name);

  std::vector<double> triples;
  DataView v = kSix.view();
  for (std::int32_t i = 3; i <= v.n; ++i)
    for (std::int32_t j = 2; j < i; ++j)
      for (std::int32_t l = 1; l < j; ++l) triples.push_back(mds::dist3(v, i, j, l));
  expectNear(triples, reference().at("triadic"), "triadic");

  std::vector<double> c(10);
  mds::covariance(v, c);
  expectNear(c, reference().at("covariance"), "covariance");
}

TEST(Measures, EquivalentForms) {
  const std::vector<double> ones(4, 1.0);
  DataView v = kSix.view();
  std::vector<double> euclidean = pairValues(v, mds::dist2);
  std::vector<double> city = pairValues(v, mds::citybk);
  EXPECT_EQ(pairValues(v, [&](const DataView& d, int i, int j) { return mds::wdist(d, i, j, ones); }), euclidean);
  EXPECT_EQ(pairValues(v, [](const DataView& d, int i, int j) { return mds::powdst(d, i, j, 1.0); }), city);
  expectNear(pairValues(v, [](const DataView& d, int i, int j) { return mds::powdst(d, i, j, 2.0); }), euclidean,
             "lambda 2");
}

TEST(Measures, EqualRows) {
  Matrix equal(3, 3, {0.5, 2.0, 3.5, 0.5, 2.0, 3.5, 0.5, 2.0, 3.5});
  DataView v = equal.view();
  const std::vector<double> weights = {2, 1, 3};
  std::vector<double> inverse = {1, 0, 1, 0, 0, 1};
  EXPECT_EQ(mds::dist2(v, 2, 1), 0.0);
  EXPECT_EQ(mds::wdist(v, 2, 1, weights), 0.0);
  EXPECT_EQ(mahalanobis(v, 2, 1, inverse), 0.0);
  EXPECT_EQ(mds::citybk(v, 2, 1), 0.0);
  EXPECT_EQ(mds::powdst(v, 2, 1, 3.0), 0.0);
  EXPECT_EQ(mds::canber(v, 2, 1), 0.0);
  EXPECT_EQ(mds::sumrat(v, 2, 1), 0.0);
  EXPECT_EQ(mds::rootdf(v, 2, 1), 0.0);
  EXPECT_NEAR(mds::angsep(v, 2, 1), 1.0, 1e-15);
  EXPECT_NEAR(mds::correl(v, 2, 1), 0.0, 1e-7);
  EXPECT_EQ(mds::dist3(v, 3, 2, 1), 0.0);
}

TEST(Measures, ZeroDenominatorsAndCancellingDifferences) {
  // Rows: (1, 4), (4, 1), (0, 0), (1, 0), (0, 1), (2, 2).
  Matrix x(6, 2, {1, 4, 4, 1, 0, 0, 1, 0, 0, 1, 2, 2});
  DataView v = x.view();
  EXPECT_EQ(mds::rootdf(v, 2, 1), 0.0);  // the signed differences cancel
  EXPECT_EQ(mds::angsep(v, 5, 4), 0.0);  // perpendicular rows
  EXPECT_EQ(mds::angsep(v, 3, 1), 0.0);  // an all-zero row
  EXPECT_EQ(mds::correl(v, 6, 1), 1.0);  // a row without spread: r = 0
  EXPECT_EQ(mds::sumrat(Matrix(2, 2, {0, 0, 0, 0}).view(), 2, 1), 0.0);
  // The second column of rows 4 and 3 has a zero sum and adds nothing.
  EXPECT_EQ(mds::canber(v, 4, 3), 1.0);
  // Perfectly anti-correlated rows: sqrt(1 - (-1)).
  EXPECT_NEAR(mds::correl(v, 2, 1), std::sqrt(2.0), 1e-15);
}

}  // namespace
