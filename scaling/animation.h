// The frames of the animated scaling run: every cycle that gets as far as
// the step size draws the first two coordinates of its configuration on
// the graphics screen, each point as its acronym in its colour, with the
// stress and the cycle count in the heading, and leaves the frame on the
// screen for the chosen number of seconds. Each frame is drawn over the
// one before: only the plot area is cleared, and the texts blank their
// ends so that a text that grew or shrank by a character leaves nothing.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/labels.h"
#include "common/plotframe.h"
#include "common/plotkit.h"
#include "common/runframe.h"
#include "scaling/arrays.h"
#include "scaling/nonmetric.h"

namespace mds {

// The plot record of the frames and what is kept from one frame to the
// next.
struct FrameRecord {
  static constexpr int kPoints = 200;
  std::int32_t n = 0;
  std::array<float, kPoints> x{}, y{};
  PlotBounds bounds;
  PlotLayout layout;
  // The character of the plot area's free cells: read from the screen in
  // the frame of the run's first cycle, 0 (as the area is cleared with it)
  // in a run that goes on from an earlier one.
  char background = '\0';
};

// The heading of a frame: the heading's blanks collapsed, at most its
// first 41 characters, then " Stress=", the percentage and "%", then
// " Cycle=" and the count.
Heading frameHeading(const Heading& heading, std::int32_t ipct, std::int32_t ictot);

// PLTBEG: "Press return", a key, then the adaptor's graphics mode; without
// an adaptor the run ends through `end` with the stop number.
void pltbeg(FrameRecord& frame, EndRoutine end, int noAdaptor);

// CLRPLT: the plot area's cells overwritten with the background; with the
// flag the heading strip too, and the heading box drawn again.
void clrplt(const PlotLayout& layout, char background, const Heading& text, bool flag);

// What the frames show of the points.
struct FramePoints {
  std::span<const Label> acronyms, codes;  // colour codes
  int n;
};

// PLTCYC: one frame of the configuration's first two columns, then the
// pause of `secs` seconds. A heading beginning with "Exercise" clears the
// heading strip as well.
void pltcyc(FrameRecord& frame, const PointMatrix& x, const Heading& heading, const FramePoints& points,
            std::int32_t ipct, std::int32_t ictot, float secs);

// The frames of one run: the graphics start with the first frame.
class Animation final : public CycleWatcher {
 public:
  Animation(const Heading& heading, const FramePoints& points, float secs, EndRoutine end, int noAdaptor)
      : heading_(heading), points_(points), secs_(secs), end_(end), noAdaptor_(noAdaptor) {}

  void cycle(const PointMatrix& x, int ipct, int ictot) override;
  // After the loop: when more than one cycle ran, the closing frame, the
  // beep, a second's pause and a key; text mode in every case.
  void finish(const PointMatrix& x, const FitResult& result);

 private:
  FrameRecord frame_;
  bool started_ = false;
  Heading heading_;
  FramePoints points_;
  float secs_;
  EndRoutine end_;
  int noAdaptor_;
};

}  // namespace mds
