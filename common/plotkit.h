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

namespace mds {

using Heading = Str<80>;

// The colour names of the colour numbers 1 to 15.
constexpr int kColourCount = 15;
extern const std::array<Label, kColourCount> kColourNames;

// The extent of a coordinate. A range of at most 0.1 is reported; one of 0
// is widened about its value.
void range(std::span<const double> values, float& low, float& high);
void range(std::span<const float> values, float& low, float& high);

// The bounds dialogue: returns the reply, 's' at the end of the keyboard
// input; the caller ends the run on 'S' or 's'. With ratioOnNo, a reply N
// imposes the plot ratio.
char bounds(PlotBounds& b, bool ratioOnNo = false);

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
// of writing. The text is cut to the box.
void txtbox(const PlotLayout& layout, float right, float left, float top, float bottom, std::int32_t across,
            std::int32_t down, std::string_view text);
// The characters that such a box holds.
std::int32_t boxLength(const PlotLayout& layout, float right, float left, float top, float bottom,
                       std::int32_t across, std::int32_t down);

// The frame of a picture: the border, the heading over the plot box, the
// axis titles, the axes with their ticks and values.
void drawFrame(const PlotLayout& layout, const PlotBounds& bounds, const Heading& heading,
               std::string_view across = "Primary axis", std::string_view down = "Secondary axis");

struct PlotPoints {
  std::span<const float> x, y;
  std::span<const Label> acronyms, codes;
};
// Every point within the bounds as its acronym in its colour, "*" where it
// falls on a cell already written; with echo, each point drawn is listed in
// the echo file.
void drawPoints(const PlotLayout& layout, const PlotBounds& bounds, const PlotPoints& points, bool echo);
// One picture: the frame and the points.
void pltfrm(const PlotLayout& layout, const PlotBounds& bounds, const Heading& heading, const PlotPoints& points,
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
