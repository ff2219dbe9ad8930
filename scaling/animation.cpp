/*
 * Draws each configuration handed to it as one frame on the character graphics screen. The first
 * call of cycle enters graphics mode; pltcyc then scales the points, draws the frame, clears the
 * plot area, plots the points and waits. One FrameRecord serves the whole run, because later
 * frames clear with the background character read in the first cycle. finish belongs after the
 * last cycle, as it returns the screen to text mode.
 */
#include "scaling/animation.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/graphics.h"

namespace mds {
namespace {

constexpr TextPlacement kFramePlacement{.clearEnds = true, .headingShift = 1};
constexpr std::int32_t kFrameColour = 10;

// The decimal digits of a count, most significant first and without
// leading zeros, from the column on as far as the heading goes; returns the
// column after the last.
std::size_t putDigits(Heading& h, std::size_t column, std::int32_t v) {
  // Digits are produced last first and written out backwards; ten places hold the largest 32-bit
  // count. Testing count gives zero one digit, and a negative count shows as 0.
  char digits[10];
  int count = 0;
  for (std::int32_t rest = std::max(v, 0); count == 0 || rest > 0; rest /= 10)
    digits[count++] = static_cast<char>('0' + rest % 10);
  while (count > 0 && column <= Heading::size()) h.at(column++) = digits[--count];
  return column;
}

}  // namespace

Heading frameHeading(const Heading& heading, std::int32_t ipct, std::int32_t ictot) {
  Heading h = heading;
  blksqz(h);
  // The labels go in before the digits, since their fields cover the digits' columns. " Stress="
  // ends in column 49, so the percentage starts at 50; " Cycle=" ends in column 59, so the count
  // starts at 60. The last blksqz closes the gaps.
  h.setSub(42, 52, " Stress=");
  h.setSub(53, 80, " Cycle=");
  const std::size_t after = putDigits(h, 50, ipct);
  if (after <= Heading::size()) h.at(after) = '%';
  putDigits(h, 60, ictot);
  blksqz(h);
  return h;
}

void pltbeg(FrameRecord& frame, EndRoutine end, int noAdaptor) {
  pressReturnToPlot();
  plotSetup(enterPlotting(end, noAdaptor), frame.layout);
}

void clrplt(const PlotLayout& layout, char background, const Heading& text, bool flag) {
  const Margins& m = layout.margins;
  const std::int32_t cols = layout.columns, rows = layout.rows;
  // Cells off the screen are left out: the cursor would not move there.
  const std::int32_t left = std::max(cols * (m.d + m.e) / 100 + 2, 1);
  const std::int32_t right = cols - 1;
  // Margins are percentages cut to whole cells. With 25 rows and b = c = 10, clearing starts at
  // row 3 with the flag, heading strip included, and at row 6 without it.
  const std::int32_t top = std::max((flag ? rows * m.c / 100 : rows * (m.b + m.c) / 100) + 1, 1);
  const std::int32_t bottom = std::min(rows * (100 - m.a) / 100 - 1, rows);
  for (std::int32_t c = left; c <= right; ++c)
    for (std::int32_t r = top; r <= bottom; ++r) {
      platform::setcur(c, r);
      platform::putch(background, 1);
    }
  if (flag) headingBox(layout, text, kFramePlacement);
}

void pltcyc(FrameRecord& frame, const PointMatrix& x, const Heading& heading, const FramePoints& points,
            std::int32_t ipct, std::int32_t ictot, float secs) {
  PlotLayout& layout = frame.layout;
  layout.colour = kFrameColour;
  frame.n = std::clamp(points.n, 0, FrameRecord::kPoints);
  const auto n = static_cast<std::size_t>(frame.n);
  for (std::size_t i = 0; i < n; ++i) {
    frame.x[i] = static_cast<float>(x(static_cast<int>(i), 0));
    frame.y[i] = static_cast<float>(x(static_cast<int>(i), 1));
  }
  const std::span<const float> xs(frame.x.data(), n), ys(frame.y.data(), n);

  float xmin, xmax, ymin, ymax;
  vecrng(xs, xmin, xmax);
  vecrng(ys, ymin, ymax);
  // A tenth of the range is added at each end, so values from 0 to 10 give bounds of -1 and 11.
  const float dx = (xmax - xmin) / 10.0f, dy = (ymax - ymin) / 10.0f;
  PlotBounds& b = frame.bounds;
  b = {xmin - dx, xmax + dx, ymin - dy, ymax + dy};
  pltrat(b);

  const Heading text = frameHeading(heading, ipct, ictot);
  drawFrame(layout, b, text, "Primary axis", "Secondary axis", kFramePlacement);
  // The first point's cell must be read after the frame is drawn and before any point is, while it
  // still shows the free background; clrplt needs that character next.
  if (ictot == 1 && n > 0) {
    const CellScale cell = cellScale(layout, b);
    platform::setcur(cell.column(xs[0]), cell.row(ys[0]));
    frame.background = platform::getch();
  }
  clrplt(layout, frame.background, text, heading.sub(1, 8) == "Exercise");
  // The four spans are cut to the shortest length, since first() must not ask for more elements
  // than a span has.
  const std::size_t labels = std::min({n, points.acronyms.size(), points.codes.size()});
  drawPoints(layout, b, {xs.first(labels), ys.first(labels), points.acronyms.first(labels), points.codes.first(labels)},
             false, frame.background);
  platform::waits(secs);
}

void Animation::cycle(const PointMatrix& x, int ipct, int ictot) {
  if (!started_) {
    pltbeg(frame_, end_, noAdaptor_);
    started_ = true;
  }
  pltcyc(frame_, x, heading_, points_, ipct, ictot, secs_);
}

void Animation::finish(const PointMatrix& x, const FitResult& result) {
  if (result.icyc > 1 && started_) {
    // This text begins with "Exercise", so pltcyc also clears the heading strip, where the longer
    // heading of the last cycle may still stand.
    pltcyc(frame_, x, "Exercise complete", points_, result.ipct, result.ictot, secs_);
    closePicture(true);
  }
  platform::txtmod();
}

}  // namespace mds
