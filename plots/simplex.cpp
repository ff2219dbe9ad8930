/*
 * Walks a triangle of parameter pairs downhill, replacing its highest vertex by a reflected,
 * stretched or contracted point, or shrinking the whole triangle. Each outer pass of rotmin builds
 * a triangle at the start point, runs it until its three values agree, then probes up to four
 * points around the result; a lower one becomes the next start. The evaluation count carries over
 * between passes, so its limit covers the whole call.
 */
#include "plots/simplex.h"

namespace kalvern {
namespace {

constexpr std::int32_t kCheckInterval = 10;  // iterations between the convergence checks
// Tested only at the periodic checks and after a shrink, so a call can end with a somewhat larger
// count.
constexpr std::int32_t kMostEvaluations = 100;
constexpr float kConvergence = 0.0002f;  // bound on the spread of the three values

struct Simplex {
  std::array<Parameters, 3> p{};
  std::array<float, 3> y{};

  int lowest() const {
    int lo = 0;
    for (int j = 1; j < 3; ++j)
      if (y[j] < y[lo]) lo = j;
    return lo;
  }
  int highest() const {
    int hi = 0;
    for (int j = 1; j < 3; ++j)
      if (y[j] > y[hi]) hi = j;
    return hi;
  }
  // The sum of squared deviations, not divided by three: values 0, 0 and 0.03 give 0.0006, still
  // above the bound.
  float spread() const {
    const float mean = (y[0] + y[1] + y[2]) / 3.0f;
    float s = 0.0f;
    for (float v : y) s += (v - mean) * (v - mean);
    return s;
  }
};

Parameters along(const Parameters& from, float factor, const Parameters& to) {
  return {from[0] + factor * (to[0] - from[0]), from[1] + factor * (to[1] - from[1])};
}

}  // namespace

SimplexResult rotmin(const Objective& fn, Parameters start, const Parameters& step) {
  SimplexResult r;
  float del = 1.0f;
  Simplex s;
  std::int32_t& count = r.evaluations;
  for (;;) {
    s.p[2] = start;
    s.y[2] = fn(start);
    for (int i = 0; i < 2; ++i) {
      s.p[i] = start;
      // A zero step holds that parameter at its start value, since later vertices only combine
      // these three.
      s.p[i][i] = start[i] + step[i] * del;
      s.y[i] = fn(s.p[i]);
    }
    count += 3;
    int lo = s.lowest();
    std::int32_t iterations = 0;
    for (;;) {
      const int hi = s.highest();
      const Parameters& a = s.p[hi == 0 ? 1 : 0];
      const Parameters& b = s.p[hi == 2 ? 1 : 2];
      const Parameters pbar = {(a[0] + b[0]) / 2.0f, (a[1] + b[1]) / 2.0f};
      const Parameters pstar = {2.0f * pbar[0] - s.p[hi][0], 2.0f * pbar[1] - s.p[hi][1]};
      const float ystar = fn(pstar);
      ++count;
      Parameters next = pstar;
      float ynext = ystar;
      if (ystar < s.y[lo]) {
        const Parameters p2 = {2.0f * pstar[0] - pbar[0], 2.0f * pstar[1] - pbar[1]};
        const float y2 = fn(p2);
        ++count;
        if (y2 < ystar) {
          next = p2;
          ynext = y2;
        }
      } else {
        // Two or more values above ystar accept the reflected point as it is; one, the highest
        // itself, tries halfway out to it; none tries halfway back to the highest.
        int above = 0;
        for (float v : s.y)
          if (v > ystar) ++above;
        if (above == 1) {
          const Parameters p2 = along(pbar, 0.5f, pstar);
          const float y2 = fn(p2);
          ++count;
          if (y2 <= ystar) {
            next = p2;
            ynext = y2;
          }
        } else if (above == 0) {
          const Parameters p2 = along(pbar, 0.5f, s.p[hi]);
          const float y2 = fn(p2);
          ++count;
          if (y2 > s.y[hi]) {
            // Every vertex halfway towards the lowest, then on from there.
            const Parameters low = s.p[lo];
            for (int j = 0; j < 3; ++j) {
              s.p[j] = {(s.p[j][0] + low[0]) * 0.5f, (s.p[j][1] + low[1]) * 0.5f};
              s.y[j] = fn(s.p[j]);
            }
            count += 3;
            // The continue below bypasses the periodic check, so repeated shrinks need their own
            // test of the count.
            if (count > kMostEvaluations) break;
            lo = s.lowest();
            continue;
          }
          next = p2;
          ynext = y2;
        }
      }
      s.p[hi] = next;
      s.y[hi] = ynext;
      if (ynext < s.y[lo]) lo = hi;
      if (++iterations % kCheckInterval != 0) continue;
      if (count > kMostEvaluations || s.spread() <= kConvergence) break;
    }
    r.point = s.p[lo];
    r.value = s.y[lo];
    // Fault keeps its initial 2 here, even if the spread was already small enough.
    if (count > kMostEvaluations) return r;
    // Any better point a tenth of a step away starts a new search.
    bool better = false;
    for (int i = 0; i < 2 && !better; ++i) {
      const float d = 0.1f * step[i];
      for (float sign : {1.0f, -1.0f}) {
        Parameters q = r.point;
        q[i] = r.point[i] + sign * d;
        const float z = fn(q);
        ++count;
        if (z < r.value) {
          start = q;
          better = true;
          break;
        }
      }
    }
    if (!better) {
      r.fault = 0;
      return r;
    }
    del = 0.1f;
    ++r.restarts;
  }
}

}  // namespace kalvern
