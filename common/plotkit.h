// The pictures of configurations: the extent of a coordinate, the dialogue
// that resets the plotting bounds, colour names turned into colour codes,
// texts placed in boxes of the screen, the picture with its frame, heading,
// axis titles and every point as its acronym in its colour, and the cycle
// of a picture between two key presses.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/plotframe.h"
#include "common/runframe.h"
#include "common/safemath.h"

namespace mds {

using Heading = Str<80>;

// The colour names of the colour numbers 1 to 15.
constexpr int kColourCount = 15;
extern const std::array<Label, kColourCount> kColourNames;

// The smallest and the largest value, both the first value when there is
// only one.
void vecrng(std::span<const float> values, float& low, float& high);
// The extent of a coordinate. A range of at most 0.1 is reported; one of 0
// is widened about its value.
void range(std::span<const double> values, float& low, float& high);
void range(std::span<const float> values, float& low, float& high);

// The bounds dialogue: returns the reply, 's' at the end of the keyboard
// input; the caller ends the run on 'S' or 's'. With ratioOnNo, a reply N
// imposes the plot ratio.
char bounds(PlotBounds& b, bool ratioOnNo = false);

// The bounds of a picture: each range widened by a tenth of its width on
// both sides.
PlotBounds widened(const PlotBounds& b);
// Whether all four bounds are finite: values beyond the range of the
// plotting record cannot be drawn.
bool finiteBounds(const PlotBounds& b);

// Colour names of the rows and columns rewritten as colour codes, "^^"
// and two digits. Unknown and repeated names get free colours, each with a
// message that ends with the ending of its kind.
void colour(std::span<Label> rows, std::span<Label> columns, std::string_view rowEnding,
            std::string_view columnEnding);
// The same rule on one set of names, with no ending to the messages; with
// lineBefore each message has an empty line before it.
void colset(std::span<Label> names, bool lineBefore = false);
// The colour number of a colour code.
int colourNumber(const Label& code);

// Every run of blanks in the heading becomes one blank.
void hdjust(Heading& heading);

// A text centred in a box of the screen: right and left in per cent of the
// width, top and bottom of the height; across or down 1 for the direction
// of writing. The text is cut to the box. With clearEnds the cells just
// before and just after the text are blanked too, so that a text drawn over
// a text one character longer or shorter leaves nothing of it.
void txtbox(const PlotLayout& layout, float right, float left, float top, float bottom, std::int32_t across,
            std::int32_t down, std::string_view text, bool clearEnds = false);
// The characters that such a box holds.
std::int32_t boxLength(const PlotLayout& layout, float right, float left, float top, float bottom, std::int32_t across,
                       std::int32_t down);

// How a frame places its texts: frames drawn over the frame before blank
// the ends of their texts, and their heading box may start further right.
struct TextPlacement {
  bool clearEnds = false;
  std::int32_t headingShift = 0;  // per cent added to the box's left edge
};

// The heading centred in the top strip over the plot box.
void headingBox(const PlotLayout& layout, std::string_view heading, TextPlacement placement = {});
// The frame of a picture: the border, the heading over the plot box, the
// axis titles, the axes with their ticks and values.
void drawFrame(const PlotLayout& layout, const PlotBounds& bounds, const Heading& heading,
               std::string_view across = "Primary axis", std::string_view down = "Secondary axis",
               TextPlacement placement = {});

struct PlotPoints {
  std::span<const float> x, y;
  std::span<const Label> acronyms, codes;
};
// The text cell of a point: column INT(x sx + ox), row INT(y sy + oy).
struct CellScale {
  float sx, ox, sy, oy;
  std::int32_t column(float x) const { return toInt(x * sx + ox); }
  std::int32_t row(float y) const { return toInt(y * sy + oy); }
};
// The plot box less the right strip once more spans the horizontal bounds
// (room for the acronym of the rightmost point), the box the vertical ones.
CellScale cellScale(const PlotLayout& layout, const PlotBounds& bounds);
// The same mapping onto the pixels.
CellScale pixelScale(const PlotLayout& layout, const PlotBounds& bounds);

// Writes the text from the cursor on: a blank is skipped without moving;
// any other character is written where the cell shows the background, "*"
// where it is taken, and the cursor moves one column right.
void writeMarked(std::string_view text, char background);

// Every point within the bounds as its acronym in its colour, "*" where it
// falls on a cell already written; with echo, each point drawn is listed in
// the echo file. A cell counts as written when it shows another character
// than the background, which is what the middle cell of the bounds shows
// unless it is given; without it, the background found is returned.
char drawPoints(const PlotLayout& layout, const PlotBounds& bounds, const PlotPoints& points, bool echo);
void drawPoints(const PlotLayout& layout, const PlotBounds& bounds, const PlotPoints& points, bool echo,
                char background);
// One picture: the frame and the points. Returns the background character.
char pltfrm(const PlotLayout& layout, const PlotBounds& bounds, const Heading& heading, const PlotPoints& points,
            bool echo);

// The picture cycle: "Press return" and a key; text mode, the adaptor (the
// run ends through `end` with `noAdaptor` without one) and its set-up; the
// drawing; then closePicture.
void pictureCycle(PlotLayout& layout, EndRoutine end, int noAdaptor, const std::function<void()>& draw,
                  const FrameStyle& style = kStandardFrame);
void pressReturnToPlot();
// The beep, with the pause of a second, then a key, and text mode again.
void closePicture(bool pause);

}  // namespace mds
