// The frame of every picture: the set-up of the graphics mode for the
// adaptor class with the plot layout (text grid, pixel extent, margins A-F
// in per cent of the screen), the axes with their six ticks, the values at
// the ticks, and the widening of plotting bounds to the screen's plot ratio.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/runframe.h"

namespace mds {

// Margins in per cent: A the top strip (heading), B under the plot box
// (values of the horizontal axis), C the bottom strip (its title), all of
// the height; D the left strip (title of the vertical axis), E right of D
// (its values), F the right strip, of the width.
struct Margins {
  std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

struct PlotLayout {
  std::int16_t columns = 0;  // character cells per row
  std::int16_t rows = 0;
  std::int16_t maxX = 0;  // pixels run 0 to maxX, left to right
  std::int16_t maxY = 0;  // and 0 to maxY, top to bottom
  Margins margins;
  std::int32_t colour = 0;  // of the axes and the frame's text
};

struct PlotBounds {
  float xlo = 0.0f, xhi = 0.0f;  // horizontal
  float ylo = 0.0f, yhi = 0.0f;  // vertical
};

// What the drawing programs' set-ups differ in: the default margins of
// each adaptor class, the notices before the margin dialogue and its
// prompt, and whether the layout keeps the drawing colour.
struct FrameStyle {
  Margins cga, ega, vga, hercules;
  std::string_view cgaNotice;       // layouts
  std::string_view herculesNotice;
  bool storesColour = true;
  std::string_view marginPrompt = "(/,' Set parameters A-F are ',6I4,/,' Input choices, skips on null \"6I2\"')";
};

// Gristel's, Harnock's, Lumbrey's and Galtwy's set-up.
extern const FrameStyle kStandardFrame;

// The plot box in pixels, from the layout's margins.
struct PlotBox {
  int x1, x2, y1, y2;  // left, right, top, bottom
};
PlotBox plotBox(const PlotLayout& layout);

// The pictures of this run are files named after the program in the folder
// of the command tail's path.
void namePictures(std::string_view program);

// Entry into plotting: text mode, then the adaptor class; without a
// graphics adaptor the run ends through `end` with the stop number, after
// a word on a setting that names no adaptor.
int enterPlotting(EndRoutine end, int stop);

// The set-up routine of an adaptor class (2 CGA, 3 EGA, 4 VGA, 5 or more
// Hercules): sets its graphics mode and fills the layout; CGA and Hercules
// ask for the margins.
void plotSetup(int adaptor, PlotLayout& layout, const FrameStyle& style = kStandardFrame);
void pltcga(PlotLayout& layout, const FrameStyle& style = kStandardFrame);
void pltega(PlotLayout& layout, const FrameStyle& style = kStandardFrame);
void pltvga(PlotLayout& layout, const FrameStyle& style = kStandardFrame);
void plthrc(PlotLayout& layout, const FrameStyle& style = kStandardFrame);

// The cursor to a cell of the text window; false, with the cursor where it
// was, for a cell outside the window.
bool placeCursor(std::int32_t column, std::int32_t row);

// The left and bottom axes with six ticks each, in the drawing colour.
void axfrm(const PlotLayout& layout);
// The value of every tick, written under or beside it; a value whose first
// cell lies off the window is left out.
void axtick(const PlotLayout& layout, const PlotBounds& bounds);
// The text written for a tick value: at most six characters.
std::string tickLabel(float value);

// Widens one pair of bounds so that the vertical range is the plot ratio
// 8/11 of the horizontal one.
void pltrat(PlotBounds& bounds);
// A range of 0 is widened about its value, by a tenth of it (by 1 about 0).
void widenZeroRange(float& low, float& high);

}  // namespace mds
