/*
 * Prepares a graphics screen and draws the frame of a plot on it. enterPlotting yields the adaptor
 * number, and plotSetup uses it to set the mode and fill a PlotLayout with margins and screen
 * sizes. That layout must be filled before plotBox, axfrm and axtick, which derive their positions
 * from it: the axes in pixels, the labels in text cells. pltrat adjusts the data bounds
 * separately, without touching the screen.
 */
#include "common/plotframe.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/fixedtext.h"
#include "common/records.h"
#include "common/safemath.h"
#include "platform/graphics.h"

namespace mds {

// Margins are percentages of the screen: a lies above the plot, b and c together below it, d and e
// together to its left, f to its right.
const FrameStyle kStandardFrame = {
    {10, 6, 5, 10, 6, 5},
    {12, 6, 7, 10, 6, 5},
    {10, 6, 5, 10, 6, 5},
    {10, 6, 5, 10, 6, 5},
    "(//,T20,' PARAMETERS NOT CHECKED IN CGA ')",
    "(//,T20,' PARAMETERS NOT CHECKED IN HERCULES ')",
    true,
};

namespace {

// Height of the data range over its width, as pltrat leaves it.
constexpr float kPlotRatio = 8.0f / 11.0f;

// columns and rows are counts of text cells, but maxX and maxY are the last pixel numbers, so 320
// by 200 pixels appear as 319 and 199.
struct Screen {
  int mode;
  std::int16_t columns, rows, maxX, maxY;
};

constexpr Screen kCgaScreen = {platform::kModeCga, 40, 25, 319, 199};
constexpr Screen kEgaScreen = {platform::kModeEga, 80, 25, 639, 349};
constexpr Screen kVgaScreen = {platform::kModeVga, 80, 30, 639, 479};
constexpr Screen kHerculesScreen = {platform::kModeHercules, 80, 43, 719, 347};

// Margins A-F typed by the user; only a first value above 0 replaces them.
void askMargins(std::string_view notice, std::string_view prompt, Margins& m) {
  put(kUnitScreen, notice);
  for (;;) {
    put(kUnitScreen, prompt, {m.a, m.b, m.c, m.d, m.e, m.f});
    std::int32_t typed[6] = {};
    Got got = get(kUnitKeys, "(6I2)", {std::span<std::int32_t>(typed)}, kOnBoth);
    if (got == Got::Error) continue;
    // Once the first value is above 0 all six are taken as they stand, zeros included.
    if (got == Got::Ok && typed[0] > 0) m = {typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]};
    return;
  }
}

void setUp(const Screen& screen, const Margins& defaults, std::string_view notice, PlotLayout& layout,
           const FrameStyle& style) {
  platform::setmod(screen.mode);
  // The defaults go in before the question, so the prompt shows them and an unused answer leaves
  // them in force.
  layout.margins = defaults;
  if (!notice.empty()) askMargins(notice, style.marginPrompt, layout.margins);
  layout.columns = screen.columns;
  layout.rows = screen.rows;
  layout.maxX = screen.maxX;
  layout.maxY = screen.maxY;
  if (style.storesColour) layout.colour = 10;
}

// Writes a text from the cursor on, one cell to the right after each
// character.
void writeAcross(std::string_view text) {
  for (char c : text) {
    platform::putch(c, 1);
    int row = platform::currow();
    int column = platform::curcol();
    platform::setcur(column + 1, row);
  }
}

// A value of 10^5 or more in six characters: the mantissa rounded to as
// many digits as the sign, the letter E and the exponent leave room for,
// with its point after the first digit when two or more fit.
std::string exponentLabel(bool negative, double magnitude, int exponent) {
  // The caller adds a small amount before taking the logarithm, so the exponent can arrive one too
  // high.
  if (magnitude < std::pow(10.0, exponent)) --exponent;
  for (;;) {
    const std::string power = std::to_string(exponent);
    const int width = 6 - (negative ? 1 : 0) - 1 - static_cast<int>(power.size());
    const int digits = std::max(width - 1, 1);
    const double scaled = std::round(magnitude / std::pow(10.0, exponent - digits + 1));
    // Rounding up to the next power of ten takes the exponent one further.
    if (scaled >= std::pow(10.0, digits)) {
      // The whole label is worked out again because the longer exponent may cost a digit: 9.996E9
      // rounds to 1000 at three digits, then becomes 1.0E10 with two.
      ++exponent;
      continue;
    }
    std::string mantissa = std::to_string(static_cast<long long>(scaled));
    if (digits > 1) mantissa.insert(1, ".");
    return (negative ? "-" : "") + mantissa + "E" + power;
  }
}

}  // namespace

// Integer division cuts each edge to a whole pixel. With maxX 319, maxY 199 and margins 10, 6, 5,
// 10, 6, 5 the box runs from 51 to 303 across and from 19 to 177 down.
PlotBox plotBox(const PlotLayout& l) {
  const Margins& m = l.margins;
  return {l.maxX * (m.d + m.e) / 100, l.maxX * (100 - m.f) / 100, l.maxY * m.a / 100,
          l.maxY * (100 - m.b - m.c) / 100};
}

void namePictures(std::string_view program) {
  const MenuContext& m = menuContext();
  std::string_view folder = m.path.sub(1, static_cast<std::size_t>(m.lpath));
  // A length of 0 gives an empty slice, which counts as blank and is passed on as no folder.
  platform::namePictures(program, isBlank(folder) ? std::string_view() : folder);
}

int enterPlotting(EndRoutine end, int stop) {
  platform::txtmod();
  int adaptor = platform::adaptr();
  if (adaptor < platform::kAdaptorCga) {
    const std::string unknown = platform::unknownAdaptorSetting();
    if (!unknown.empty())
      put(kUnitScreen, "(' MDS_ADAPTOR \"',A,'\" names no adaptor: vga, ega, cga, hercules or none')", {unknown});
    put(kUnitScreen, "(' A graphics adaptor is needed to run this program')");
    end(stop);
  }
  return adaptor;
}

void plotSetup(int adaptor, PlotLayout& layout, const FrameStyle& style) {
  switch (adaptor) {
    case platform::kAdaptorCga:
      pltcga(layout, style);
      return;
    case platform::kAdaptorEga:
      pltega(layout, style);
      return;
    case platform::kAdaptorVga:
      pltvga(layout, style);
      return;
    // Any other number is set up as Hercules, so an adaptor that enterPlotting would refuse must
    // not reach this point.
    default:
      plthrc(layout, style);
  }
}

void pltcga(PlotLayout& layout, const FrameStyle& style) {
  setUp(kCgaScreen, style.cga, style.cgaNotice, layout, style);
}
// The empty notice means that the margins are not asked for here.
void pltega(PlotLayout& layout, const FrameStyle& style) { setUp(kEgaScreen, style.ega, {}, layout, style); }
void pltvga(PlotLayout& layout, const FrameStyle& style) { setUp(kVgaScreen, style.vga, {}, layout, style); }
void plthrc(PlotLayout& layout, const FrameStyle& style) {
  setUp(kHerculesScreen, style.hercules, style.herculesNotice, layout, style);
}

// Reading the position back tells whether the cursor really went there; axtick leaves out a label
// when it did not.
bool placeCursor(std::int32_t column, std::int32_t row) {
  platform::setcur(column, row);
  return platform::curcol() == column && platform::currow() == row;
}

void axfrm(const PlotLayout& layout) {
  const PlotBox box = plotBox(layout);
  const int colour = layout.colour;
  platform::drline(box.x1, box.y2, box.x1, box.y1, colour);
  platform::drline(box.x1, box.y2, box.x2, box.y2, colour);
  const int tick = (box.y2 - box.y1) / 100;
  // The ticks mark the middles of six equal bands, where axtick puts its values. A box from 51 to
  // 303 gives a step of 42 and a first tick at 72.
  const float dx = static_cast<float>((box.x2 - box.x1) / 6);
  int xt = toInt(box.x1 + dx / 2.0f);
  for (int k = 0; k < 6; ++k) {
    platform::drline(xt, box.y2, xt, box.y2 + tick, colour);
    xt += toInt(dx);
  }
  const float dy = static_cast<float>((box.y2 - box.y1) / 6);
  int yt = toInt(box.y2 - dy / 2.0f);
  for (int k = 0; k < 6; ++k) {
    platform::drline(box.x1, yt, box.x1 - tick, yt, colour);
    yt -= toInt(dy);
  }
}

std::string tickLabel(float value) {
  const double a = std::fabs(static_cast<double>(value));
  if (!std::isfinite(a)) return "******";
  // The small addend keeps the logarithm of 0 finite; values below 1 then use exponent 0, so 0 is
  // shown as 0.0000.
  int e = toInt(std::log10(a + 0.000001));
  if (e <= 0) e = 0;
  if (e >= 5) return exponentLabel(value < 0.0f, a, e);
  double m = a / std::pow(10.0, e);
  std::string s;
  for (int k = 1; k <= 5; ++k) {
    int digit = std::clamp(toInt(m), 0, 9);
    s.push_back(static_cast<char>('0' + digit));
    m = (m - digit) * 10.0;
    if (k == e + 1) s.push_back('.');
  }
  // The sign takes the place of the last character to keep six in all: 20.000 becomes -20.00, and
  // 10000. becomes -10000.
  if (value < 0.0f) s = "-" + s.substr(0, 5);
  return s;
}

void axtick(const PlotLayout& layout, const PlotBounds& bounds) {
  const Margins& m = layout.margins;
  // The same percentages as in plotBox, applied to text cells, keep the labels in line with the
  // ticks.
  const float xl = static_cast<float>(layout.columns * (m.d + m.e)) / 100.0f;
  const float xr = static_cast<float>(layout.columns * (100 - m.f)) / 100.0f;
  const float yt = static_cast<float>(layout.rows * m.a) / 100.0f;
  const float yb = static_cast<float>(layout.rows * (100 - m.b - m.c)) / 100.0f;
  const float cw = (xr - xl) / 6.0f;
  float xc = xl + cw / 2.0f;
  for (int k = 1; k <= 6; ++k) {
    float v = bounds.xlo + (static_cast<float>(k) - 0.5f) * (bounds.xhi - bounds.xlo) / 6.0f;
    std::string label = tickLabel(v);
    int len = static_cast<int>(label.size());
    if (placeCursor(toInt(xc - static_cast<float>(len / 2) + 1.0f), toInt(yb + 2.0f))) writeAcross(label);
    xc += cw;
  }
  const float dr = (yb - yt) / 6.0f;
  float yc = yb - dr / 2.0f;
  for (int k = 1; k <= 6; ++k) {
    float v = bounds.ylo + (static_cast<float>(k) - 0.5f) * (bounds.yhi - bounds.ylo) / 6.0f;
    std::string label = tickLabel(v);
    int len = static_cast<int>(label.size());
    // Labels end at the axis: with xl 6.4 a label of six characters starts in column 1. A skipped
    // label still moves yc on, so the others keep their rows.
    if (placeCursor(toInt(xl - static_cast<float>(len) + 1.0f), toInt(yc + 1.0f))) writeAcross(label);
    yc -= dr;
  }
}

// Equal ends move apart by a tenth of their size, 50 and 50 to 45 and 55; two zeros become -1 and
// 1.
void widenZeroRange(float& low, float& high) {
  if (low != high) return;
  float h = std::fabs(low) / 10.0f;
  if (h == 0.0f) h = 1.0f;
  low -= h;
  high += h;
}

void pltrat(PlotBounds& b) {
  // This comes first because the x range is the divisor below. An empty y range needs no such
  // step, as the first branch pads it.
  widenZeroRange(b.xlo, b.xhi);
  const float d1 = b.xhi - b.xlo;
  const float d2 = b.yhi - b.ylo;
  // Only the range that is too short grows, equally at both ends, so no data is cut off. With x
  // from 0 to 11, y from 0 to 2 becomes -3 to 5; with y from 0 to 16, x becomes -5.5 to 16.5.
  if (d2 / d1 <= kPlotRatio) {
    const float h = (kPlotRatio * d1 - d2) / 2.0f;
    b.ylo -= h;
    b.yhi += h;
  } else {
    const float g = (d2 / kPlotRatio - d1) / 2.0f;
    b.xlo -= g;
    b.xhi += g;
  }
}

}  // namespace mds
