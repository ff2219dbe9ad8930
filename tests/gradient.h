// The gradients of the scaling routines checked against central
// differences of the function they are the gradient of.
#pragma once

#include <gtest/gtest.h>

#include "scaling/arrays.h"

namespace mdstest {

// Each element of g, the gradient of f at the first n points of x in ndim
// dimensions, within tolerance(numeric) of the central difference of f with
// steps of 1e-6.
template <class F, class Tolerance>
void expectGradient(const mds::PointMatrix& g, const mds::PointMatrix& x, int n, int ndim, F f,
                    Tolerance tolerance) {
  const double h = 1e-6;
  for (int i = 0; i < n; ++i)
    for (int m = 0; m < ndim; ++m) {
      mds::PointMatrix up = x, down = x;
      up(i, m) += h;
      down(i, m) -= h;
      const double numeric = (f(up) - f(down)) / (2 * h);
      EXPECT_NEAR(g(i, m), numeric, tolerance(numeric)) << i << " " << m;
    }
}

}  // namespace mdstest
