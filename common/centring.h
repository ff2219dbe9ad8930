// Double centring of dissimilarities, centring of data columns, the table
// of eigenvalues that turns eigenvectors into principal coordinates, and
// the printing of a matrix or a vector.
// Matrices are stored by columns with a leading dimension.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace mds {

// The lower triangle of d (order n), dissimilarities below a zero diagonal,
// becomes B = -1/2 J D(2) J. r returns the row means of -d*d/2.
void dcsymm(std::int32_t n, std::span<double> d, std::span<double> r, std::int32_t ld);

// Scales columns 1..ndim of z by the square roots of their eigenvalues d,
// largest first, up to the first eigenvalue below 1.0E-11, and prints the
// table of eigenvalues on the screen and the echo file. Eigenvalues below
// 1.0E-5 in size become 0.0. Where the largest eigenvalue in size is below
// 1, both thresholds are taken times it. ndim returns the number of
// columns scaled, 0 when even the first eigenvalue is below the threshold.
void eigtab(std::span<double> z, std::span<double> d, std::int32_t n, std::int32_t ld, std::int32_t& ndim);

// Subtracts from columns 1..m of x its mean over rows 1..n.
void cntcol(std::span<double> x, std::int32_t n, std::int32_t m, std::int32_t ld1);

// Prints a matrix (leading dimension ld1, declared with ld2 columns) on the
// screen and the echo file: a heading with the title and the four sizes,
// then rows 1..n, eight values to a line.
void prtmat(std::span<const double> x, std::int32_t n, std::int32_t m, std::int32_t ld1, std::int32_t ld2,
            std::string_view title);
// Prints values 1..n of a vector declared with ld values in the same way.
void prtvec(std::span<const double> x, std::int32_t n, std::int32_t ld, std::string_view title);

}  // namespace mds
