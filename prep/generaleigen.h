// All eigenvalues and eigenvectors of a real general matrix: the matrix is
// balanced (rows and columns that isolate an eigenvalue moved aside, the
// rest scaled by powers of 16), reduced to upper Hessenberg form by
// stabilised elementary similarity transformations, and solved by the
// shifted double-step QR method; the balancing is then undone on the
// vectors.
#pragma once

#include <cstdint>
#include <span>

namespace mds {

// RG. a: the matrix of order n stored by columns with leading dimension nm;
// it is destroyed. wr, wi: the real and imaginary parts of the eigenvalues.
// A complex pair stands in two consecutive entries, the one with the
// positive imaginary part first, and its vector in the same two columns of
// z: the real part in the first, the imaginary part in the second; a real
// eigenvalue's vector is its column of z (z has leading dimension nm).
// iv1 and fv1 are work vectors of n entries.
//
// ierr: 0 when done; j when the j-th eigenvalue did not converge within 30 n
// iterations in all (eigenvalues j + 1 to n are then found, and no vector
// is formed); 10 n when n exceeds nm; n when the matrix holds a value that
// is not finite (nothing is computed: the iteration could not end).
void rg(std::int32_t nm, std::int32_t n, std::span<double> a, std::span<double> wr, std::span<double> wi,
        std::span<double> z, std::span<std::int32_t> iv1, std::span<double> fv1, std::int32_t& ierr);

}  // namespace mds
