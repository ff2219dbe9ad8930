// Inversion of a symmetric positive semi-definite matrix in packed storage:
// its lower triangle row by row, a11, a21, a22, a31, ..., so that element
// (i, j), i <= j, counted from 1, stands at position j(j-1)/2 + i. A pivot
// that is zero within the tolerance gives a generalised inverse with that
// row and column zero.
//
// Fault codes: 0 done, 1 order below 1, 2 not positive semi-definite.
#pragma once

#include <cstdint>
#include <span>

namespace mds {

// The tolerances of an inversion, both ratios to the given diagonal.
struct InversionTolerances {
  double toldg = 0.0;  // a pivot remainder within this ratio counts as zero
  double tolof = 0.0;  // an off-diagonal remainder that meets a zero pivot
};

// The tolerances the programs invert with, from the machine constants: a
// pivot whose remainder is within the square root of the machine's
// precision of its own diagonal element counts as zero, a rounding-level
// negative among them. Without pivoting, a kept pivot of relative size t
// passes rounding of the order of precision / t on to the later columns,
// so no smaller ratio stays above the rounding it lets through. The
// off-diagonal test takes the same ratio: after such a pivot a semi-definite
// matrix keeps the square of a remainder within it of the product of the
// two diagonal elements.
InversionTolerances inversionTolerances();

// The triangular factor u of a, a = u'u, in the same packed positions; u
// may be a's own storage. diag is work for n values. nulcnt returns the
// number of pivots taken as zero, det the product of the squared pivots.
// A diagonal remainder within toldg of the given diagonal counts as a zero
// pivot; an off-diagonal remainder that meets one must have its square
// within tolof of the product of the two given diagonal elements.
std::int32_t cholpk(std::span<const double> a, std::int32_t n, std::span<double> u, std::span<double> diag,
                    std::int32_t& nulcnt, double& det, double toldg, double tolof);

// The packed inverse of a into c (which may be a's own storage), through
// its factor; w is work for n values.
std::int32_t invpkd(std::span<const double> a, std::int32_t n, std::span<double> c, std::span<double> w,
                    std::int32_t& nulcnt, double& det, double toldg, double tolof);

// Replaces a by its inverse; a fault is reported on the screen, and on the
// echo file when one is open, and returned.
std::int32_t matinv(std::span<double> a, std::int32_t n, std::span<double> w, double toldg, double tolof);

}  // namespace mds
