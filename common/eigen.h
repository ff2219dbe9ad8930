// All eigenvalues and eigenvectors of a real symmetric matrix: Householder
// reduction to tridiagonal form (tdiag), then the QL algorithm with implicit
// shifts (lrvt), with the machine constants that set their tolerances, and
// the programs' drivers that return the eigenvalues largest first.
//
// Matrices are stored by columns with a leading dimension: element (i, j),
// counted from 1, stands at index (j - 1) * ld + i - 1. Only the lower
// triangle of the input matrix is read.
#pragma once

#include <cstdint>
#include <span>

#include "common/runframe.h"
#include "common/sorts.h"

namespace mds {

// The machine parameters of the 64-bit arithmetic in use.
struct MachineConstants {
  std::int32_t ibeta = 0;   // radix
  std::int32_t it = 0;      // radix digits of the mantissa
  std::int32_t irnd = 0;    // kind of rounding, and of underflow
  std::int32_t ngrd = 0;    // guard digits
  std::int32_t machep = 0;  // exponent of eps
  std::int32_t negep = 0;   // exponent of epsneg
  std::int32_t iexp = 0;    // width of the exponent field
  std::int32_t minexp = 0;  // exponent of xmin
  std::int32_t maxexp = 0;  // largest exponent
  double eps = 0.0;         // smallest power of the radix with 1 + eps != 1
  double epsneg = 0.0;      // smallest power of the radix with 1 - epsneg != 1
  double xmin = 0.0;        // smallest positive normalised power of the radix
  double xmax = 0.0;        // largest finite number
};

double dblint(std::int32_t i);
// Finds the constants by experiment on the arithmetic itself.
MachineConstants machar();

// The convergence constant of lrvt: the one it is given, or 1.0E-14, which
// it then stores into its argument.
enum class QlEps { Given, Fixed };
constexpr double kFixedQlEps = 1.0E-14;

// Reduces the lower triangle of a (order n, leading dimension ia) to
// tridiagonal form: d the diagonal, e(2..n) the sub-diagonal, z the
// orthogonal transformation. ifail 1 when n < 2; a matrix of order 1 is
// then returned as its own eigen problem, d(1) = a(1, 1) and z(1, 1) = 1.
void tdiag(std::int32_t n, double tol, std::span<const double> a, std::span<double> d, std::span<double> e,
           std::span<double> z, std::int32_t ia, std::int32_t iz, std::int32_t& ifail);

// Eigenvalues of the tridiagonal matrix in d and e, largest first, with the
// transformation in z turned into the eigenvectors. ifail 2 when n < 2, 1
// when an eigenvalue needs more than 30 iterations (d and z then hold the
// partial result), 0 when done.
void lrvt(std::int32_t n, double& eps, std::span<double> d, std::span<double> e, std::span<double> z,
          std::int32_t iz, std::int32_t& ifail, QlEps form);

// tdiag then lrvt with the machine's own constants, each failure reported
// on the screen and the echo file. Returns with lrvt's ifail.
void symeig(std::span<const double> a, std::int32_t ia, std::int32_t n, std::span<double> d, std::span<double> z,
            std::int32_t iz, std::span<double> e, std::int32_t& ifail, QlEps form);
// The same with eps and tol supplied; eps itself goes to lrvt.
void eigdrv(std::span<const double> a, std::int32_t ia, std::int32_t n, std::span<double> d, std::span<double> z,
            std::int32_t iz, std::span<double> e, std::int32_t& ifail, double& eps, double tol, QlEps form);

// How one program's driver solves and checks.
struct EigenForm {
  bool showOrder;    // "Dimension of matrix solved is" first
  bool checkOrder;   // warns of eigenvalues out of descending order
  QlEps qlEps;       // convergence constant of lrvt
  SortLimits sort;   // of the sort into descending order
};

// The drivers' forms by program: their sorts differ only in the stop number.
constexpr SortLimits eigenSort(std::int32_t stop) { return {10, 100, stop, endrun}; }
constexpr EigenForm kEigdscWendrel{true, true, QlEps::Fixed, eigenSort(12)};
constexpr EigenForm kEigdscOstmire{true, true, QlEps::Fixed, eigenSort(8)};
constexpr EigenForm kEigdscSellick{true, true, QlEps::Fixed, eigenSort(7)};
constexpr EigenForm kEigslv{true, false, QlEps::Given, eigenSort(6)};
constexpr EigenForm kEigneg{false, false, QlEps::Given, eigenSort(8)};

// Constants supplied by the caller in place of the machine's own (eigdrv).
struct GivenConstants {
  double& eps;
  double tol;
};

// The program driver: solves the matrix a (order n, leading dimension lda)
// and returns d largest first with the eigenvectors as the columns of z
// (leading dimension ldz). Failures of the solver are reported and the
// driver goes on with what it returned.
void eigdsc(const EigenForm& form, std::span<const double> a, std::int32_t lda, std::int32_t n, std::span<double> d,
            std::span<double> z, std::int32_t ldz, std::span<double> e, const GivenConstants* given = nullptr);

}  // namespace mds
