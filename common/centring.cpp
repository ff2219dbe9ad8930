/*
 * Takes dissimilarities to centred products, and eigenvectors to principal coordinates, all in
 * place on arrays stored by columns. dcsymm writes the lower triangle of the product matrix;
 * eigtab then expects the eigenvalues and eigenvectors, which have to be found between the two
 * calls. Output goes through putBoth, and the two printing routines cut the sizes they are given
 * to what the array holds.
 */
#include "common/centring.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/binaryscale.h"
#include "common/records.h"
#include "common/safemath.h"
#include "common/tolerance.h"

namespace mds {
namespace {

// Counts i and j from 1: (2, 3) with ld 10 is index 21. The casts come before the product, which
// could overflow 32 bits.
std::size_t at(std::int32_t i, std::int32_t j, std::int32_t ld) {
  return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ld) + static_cast<std::size_t>(i - 1);
}

// The smallest eigenvalue that is scaled, and the size below which an
// eigenvalue shows as 0, for eigenvalues of order 1 and more; those of a
// smaller matrix are judged in proportion to its largest eigenvalue in
// size, as the same data in larger units would be.
constexpr double kScaleLimit = 1.0E-11;
constexpr double kZeroLimit = 1.0E-5;

constexpr std::string_view kPrintLayout = "(' ',8F12.5)";

}  // namespace

// Reads only the lower triangle, so each element below the diagonal counts in two row sums and
// twice in the total. Two points 2 apart give a = -2, row means -1 and -1 and grand mean -1, hence
// -1 off the diagonal and 1 on it.
void dcsymm(std::int32_t n, std::span<double> d, std::span<double> r, std::int32_t ld) {
  double g = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) r[i - 1] = 0.0;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j <= i - 1; ++j) {
      double& x = d[at(i, j, ld)];
      const double a = -(x * x / 2.0);
      x = a;
      r[i - 1] += a;
      r[j - 1] += a;
      g += 2.0 * a;
    }
  const double xn = static_cast<double>(n);
  for (std::int32_t i = 1; i <= n; ++i) r[i - 1] = r[i - 1] / xn;
  g = g / xn / xn;
  // The diagonal is read here for the first time and must still hold zeros. This needs the
  // finished means, so it cannot join the loop above.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= i; ++j) d[at(i, j, ld)] = d[at(i, j, ld)] - r[i - 1] - r[j - 1] + g;
}

void eigtab(std::span<double> z, std::span<double> d, std::int32_t n, std::int32_t ld, std::int32_t& ndim) {
  const double largest = largestMagnitude(d.data(), static_cast<std::size_t>(std::max(n, 0)));
  const double scaleLimit = thresholdFor(kScaleLimit, largest);
  const double zeroLimit = thresholdFor(kZeroLimit, largest);
  // ndim is overwritten as columns are scaled, so the loop bound is kept apart.
  const std::int32_t wanted = ndim;
  for (std::int32_t k = 1; k <= wanted; ++k) {
    // A matrix of order n has no eigenvalue past n to scale.
    if (k > n || d[k - 1] < scaleLimit) {
      putBoth("(/,' Negative eigen value located in first ',I1,/)", {ndim});
      if (k == 1) ndim = 0;
      break;
    }
    ndim = k;
    const double s = std::sqrt(d[k - 1]);
    for (std::int32_t i = 1; i <= n; ++i) z[at(i, k, ld)] *= s;
  }

  double sum = 0.0;
  // Small eigenvalues are zeroed before they are summed, so the ratios rest on the values printed.
  // Larger negative ones stay in the sum.
  for (std::int32_t k = 1; k <= n; ++k) {
    if (std::fabs(d[k - 1]) < zeroLimit) d[k - 1] = 0.0;
    sum += d[k - 1];
  }
  putBoth("(/,2X,'Total',6X,'Ratio',8X,18('-'),'Eigen Values',18('-'))");
  double cum = 0.0;
  double prev = 0.0;
  std::vector<Out> row;
  for (std::int32_t is = 1; is <= n; is += 5) {
    const std::int32_t ie = std::min(is + 4, n);
    for (std::int32_t k = is; k <= ie; ++k) cum += d[k - 1];
    // Stops at the first group of five that leaves the running total as good as unchanged, so a
    // tail of zeros is not printed.
    if (std::fabs(prev - cum) < scaleLimit) break;
    row.assign({cum, sdiv(cum, sum)});
    for (std::int32_t k = is; k <= ie; ++k) row.emplace_back(d[k - 1]);
    putBoth("(' ',10(G10.4,1X))", row);
    prev = cum;
  }
}

void cntcol(std::span<double> x, std::int32_t n, std::int32_t m, std::int32_t ld1) {
  const double xn = static_cast<double>(n);
  for (std::int32_t j = 1; j <= m; ++j) {
    double s = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) s += x[at(i, j, ld1)];
    const double mean = s / xn;
    for (std::int32_t i = 1; i <= n; ++i) x[at(i, j, ld1)] -= mean;
  }
}

void prtmat(std::span<const double> x, std::int32_t n, std::int32_t m, std::int32_t ld1, std::int32_t ld2,
            std::string_view title) {
  putBoth("(/,' DATA MATRIX ',A,4I5,/)", {title, n, m, ld1, ld2});
  // Keeps the division below from a zero divisor; the heading is already out.
  if (ld1 < 1) return;
  // Only the rows and columns that the array holds.
  const auto columns = static_cast<std::int32_t>(
      std::min<std::size_t>(static_cast<std::size_t>(std::max(m, 0)), x.size() / static_cast<std::size_t>(ld1)));
  // A row's elements lie ld1 apart, hence the stride.
  for (std::int32_t i = 1; i <= std::min(n, ld1); ++i)
    putBoth(kPrintLayout, {Out::strided(x.data() + at(i, 1, ld1), static_cast<std::size_t>(columns),
                                        static_cast<std::size_t>(ld1))});
}

void prtvec(std::span<const double> x, std::int32_t n, std::int32_t ld, std::string_view title) {
  putBoth("(/,' DATA VECTOR ',A,2I5,/)", {title, n, ld});
  putBoth(kPrintLayout, {x.first(std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), x.size()))});
}

}  // namespace mds
