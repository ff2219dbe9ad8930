/*
 * Measures distances between data rows and turns each attribute into a curve in the plane of the
 * first two principal coordinates. The distance matrix is filled first, and comes back with its
 * eigenvalues and eigenvectors in a BiplotSolution, from which Gower's constants and then each
 * sampled position follow. The bounds are widened and the curves drawn from the same values of
 * rho, so widening first keeps the drawing inside its margins. The measure is shared by reference,
 * so one answer serves the later distances too.
 */
#include "plots/trajectories.h"

#include <algorithm>
#include <cmath>

#include "common/plotkit.h"
#include "common/records.h"
#include "common/safemath.h"
#include "platform/graphics.h"

namespace mds {
namespace {

using Row = std::array<double, kBiplotColumns>;
using Column = std::array<double, kBiplotRows>;

// Indices count from 1 and the matrix lies column by column, so (3, 2) is element kBiplotRows + 2
// whatever the number of individuals. The eigenvectors use the same layout, with j picking the
// coordinate.
std::size_t squareIndex(std::int32_t i, std::int32_t j) {
  return static_cast<std::size_t>(j - 1) * kBiplotRows + static_cast<std::size_t>(i - 1);
}

// Sets the first m entries and leaves the rest as they were, so a reader must stop at m, as dmeas
// does.
void copyRow(const BiplotData& data, std::int32_t i, Row& row) {
  for (std::int32_t k = 1; k <= data.m; ++k) row[static_cast<std::size_t>(k - 1)] = data(i, k);
}

std::int32_t askMeasure() {
  for (;;) {
    putBoth("(' Measures available ',A,1X)", {"Root(Abs(x(i)-y(i))) select 1"});
    putBoth("(' Measures available ',A,1X)", {"Root((x(i)-y(i))*(x(i)-y(i))) select 2"});
    double typed = 0.0;
    // A failed read, like a number that is neither measure, brings both prompts back.
    if (getFree(kUnitKeys, {typed}, kOnError) == Got::Error) continue;
    const std::int32_t choice = typedCount(typed);
    if (choice == kRootCityBlock || choice == kEuclidean) {
      putBoth("(' Selected measure is ',I1)", {choice});
      return choice;
    }
  }
}

// Gower's constants of the distances: S, half the mean squared distance,
// and R(i), the mean squared distance of individual i; R(i) - S is the
// diagonal element b_ii of the double-centred matrix.
struct Gower {
  double s = 0.0;
  Column r{};
};

// The zero diagonal counts in the means, which divide by n. Two individuals a distance 2 apart
// give R = 4 / 2 = 2 for both and S = 8 / (2 * 2 * 2) = 1, so R - S = 1, the squared distance of
// each from their centroid.
Gower gowerConstants(const BiplotSolution& sol) {
  Gower g;
  const std::int32_t n = sol.data.n;
  double all = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    double row = 0.0;
    for (std::int32_t j = 1; j <= n; ++j) {
      const double d = sol.dis[squareIndex(i, j)];
      row += d * d;
    }
    all += row;
    g.r[static_cast<std::size_t>(i - 1)] = sdiv(row, static_cast<double>(n));
  }
  g.s = sdiv(all, 2.0 * static_cast<double>(n) * static_cast<double>(n));
  return g;
}

struct Position {
  double y1 = 0.0, y2 = 0.0;
};

// The work rows of the pseudo-individual and of an individual, and the
// right-hand side of the interpolation.
struct Work {
  // xi takes the individual's row and xj the pseudo-individual's.
  Row xi{}, xj{};
  Column h{};
};

// Where the pseudo-individual with rho in attribute k and 0 elsewhere falls.
Position position(const BiplotSolution& sol, const Gower& g, Work& w, std::int32_t k, double rho) {
  const BiplotData& data = sol.data;
  // The previous call may have set another attribute, so the whole row is cleared before rho goes
  // in.
  std::fill(w.xj.begin(), w.xj.end(), 0.0);
  w.xj[static_cast<std::size_t>(k - 1)] = rho;
  for (std::int32_t i = 1; i <= data.n; ++i) {
    copyRow(data, i, w.xi);
    const double dist = dmeas(w.xi, w.xj, data.m, sol.choice);
    const auto ii = static_cast<std::size_t>(i - 1);
    // The individual's squared distance from the centroid, less its squared distance from the new
    // point.
    w.h[ii] = (g.r[ii] - g.s) - dist * dist;
  }
  double s1 = 0.0, s2 = 0.0;
  for (std::int32_t i = 1; i <= data.n; ++i) {
    const double h = w.h[static_cast<std::size_t>(i - 1)];
    s1 += sol.evec[squareIndex(i, 1)] * h;
    s2 += sol.evec[squareIndex(i, 2)] * h;
  }
  // Dividing by the eigenvalue relies on each eigenvector column being scaled so that its squares
  // sum to that eigenvalue. With individuals at 1 and -1 (eigenvalue 2) and a new point at 1, h is
  // 1 - 0 = 1 and 1 - 4 = -3, the sum is 1 + 3 = 4, and 0.5 * 4 / 2 gives 1 back.
  return {sdiv(0.5 * s1, sol.eval[0]), sdiv(0.5 * s2, sol.eval[1])};
}

struct Pixel {
  int x = 0, y = 0;
};

}  // namespace

double dmeas(std::span<const double> xi, std::span<const double> xj, std::int32_t m, std::int32_t& choice) {
  if (choice != kRootCityBlock && choice != kEuclidean) choice = askMeasure();
  double sum = 0.0;
  for (std::size_t k = 0; k < static_cast<std::size_t>(m); ++k) {
    const double diff = xi[k] - xj[k];
    // Both measures end in a square root: differences of 3 and 4 give 5 for the Euclidean measure
    // and the root of 7, about 2.65, for the other.
    sum += choice == kEuclidean ? diff * diff : std::fabs(diff);
  }
  return std::sqrt(sum);
}

void disall(const BiplotData& data, BiplotSquare& dis, std::int32_t& choice) {
  Row xi{}, xj{};
  // Each pair is measured once and stored on both sides of the diagonal. If the measure is still
  // open, the first pair asks for it and the others reuse the answer.
  for (std::int32_t i = 2; i <= data.n; ++i) {
    copyRow(data, i, xi);
    for (std::int32_t j = 1; j <= i - 1; ++j) {
      copyRow(data, j, xj);
      const double d = dmeas(xi, xj, data.m, choice);
      dis[squareIndex(i, j)] = d;
      dis[squareIndex(j, i)] = d;
    }
  }
  for (std::int32_t i = 1; i <= data.n; ++i) dis[squareIndex(i, i)] = 0.0;
}

AttributeRange attributeRange(const BiplotData& data, std::int32_t k) {
  double high = data(1, k), low = data(1, k);
  for (std::int32_t i = 2; i <= data.n; ++i) {
    high = std::max(high, data(i, k));
    low = std::min(low, data(i, k));
  }
  AttributeRange r;
  // A hundredth of the attribute's spread, so ten steps make the tenth added at each end. Values
  // from 0 to 50 give a step of 0.5 and a range from -5 to 55, which is 120 steps.
  r.step = (high - low) / 100.0;
  r.low = low - 10.0 * r.step;
  high = high + 10.0 * r.step;
  // The 0.999 keeps a quotient that rounding has left just under a whole number from losing its
  // last step.
  r.count = toInt(sdiv(high - r.low, r.step) + 0.999);
  return r;
}

// The bounds only grow, so they must already hold starting values, such as the extent of the
// individuals.
void trajex(const BiplotSolution& sol, PlotBounds& b) {
  const Gower g = gowerConstants(sol);
  Work w;
  for (std::int32_t k = 1; k <= sol.data.m; ++k) {
    const AttributeRange range = attributeRange(sol.data, k);
    for (std::int32_t l = 0; l <= range.count; ++l) {
      const Position p = position(sol, g, w, k, range.low + range.step * l);
      const float y1 = static_cast<float>(p.y1), y2 = static_cast<float>(p.y2);
      if (y1 < b.xlo) b.xlo = y1;
      if (y1 > b.xhi) b.xhi = y1;
      if (y2 < b.ylo) b.ylo = y2;
      if (y2 > b.yhi) b.yhi = y2;
    }
  }
}

void trajpl(const BiplotSolution& sol, std::span<const Label> codes, const PlotLayout& layout, const PlotBounds& b,
            char background) {
  const CellScale t = cellScale(layout, b);
  const Margins& m = layout.margins;
  const double xlo = b.xlo, xhi = b.xhi, ylo = b.ylo, yhi = b.yhi;
  // Margins are percentages of the screen. xlo falls at d + e per cent of the width and xhi at 100
  // - 2f: with maxX 640, d + e = 10 and f = 5, they land on pixels 64 and 576.
  const double sxp = sdiv(static_cast<double>(layout.maxX * (100 - (m.d + m.e) - 2 * m.f)), (xhi - xlo) * 100.0);
  const double oxp = static_cast<double>(layout.maxX * (m.d + m.e)) / 100.0 - xlo * sxp;
  // The divisor is ylo - yhi, which makes the scale negative: pixel rows count downwards, so yhi
  // lands at the top margin a.
  const double syp = sdiv(static_cast<double>(layout.maxY * (100 - m.a - m.b - m.c)), (ylo - yhi) * 100.0);
  const double oyp = static_cast<double>(layout.maxY * m.a) / 100.0 - yhi * syp;

  const Gower g = gowerConstants(sol);
  Work w;
  putFree(kUnitEcho);
  for (std::int32_t k = 1; k <= sol.data.m; ++k) {
    const Position p = position(sol, g, w, k, 1.0);
    put(kUnitEcho, "(' Coordinates for ',a4,' are ',f12.6,1x,f12.6)",
        {sol.data.columnAcronyms[static_cast<std::size_t>(k - 1)], p.y1, p.y2});
  }

  for (std::int32_t k = 1; k <= sol.data.m; ++k) {
    const auto kk = static_cast<std::size_t>(k - 1);
    const int colour = colourNumber(codes[kk]);
    platform::txtfg(colour);
    const AttributeRange range = attributeRange(sol.data, k);
    bool begun = false;
    Pixel previous;
    for (std::int32_t l = 0; l <= range.count; ++l) {
      const Position p = position(sol, g, w, k, range.low + range.step * l);
      const Pixel at{toInt(p.y1 * sxp + oxp), toInt(p.y2 * syp + oyp)};
      // The first and last points go on to the label; those between only draw their chord and move
      // on.
      if (begun) {
        platform::drline(previous.x, previous.y, at.x, at.y, colour);
        if (l != range.count) {
          previous = at;
          continue;
        }
      }
      // Set before the label is tried, since a label left out skips the rest of the pass and the
      // next chord still needs its start.
      previous = at;
      begun = true;
      // A label whose cell lies outside the text window is left out, since
      // the cursor would stay where the last text ended.
      const std::int32_t column = toInt(p.y1 * static_cast<double>(t.sx) + static_cast<double>(t.ox));
      // Labels are placed in text cells, through a scale of their own, while the chords use
      // pixels.
      const std::int32_t row = toInt(p.y2 * static_cast<double>(t.sy) + static_cast<double>(t.oy));
      if (!placeCursor(column, row)) continue;
      writeMarked(sol.data.columnAcronyms[kk].view(), background);
      writeMarked(l == 0 ? "-" : "+", background);
    }
  }
}

}  // namespace mds
