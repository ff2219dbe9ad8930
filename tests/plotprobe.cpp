// A small program on the plot frame, for the frame's tests: enters
// plotting, sets up the adaptor's layout, draws the axes and the tick values
// of fixed bounds, shows the layout and ends.
#include "common/plotframe.h"
#include "common/records.h"
#include "common/runframe.h"
#include "platform/graphics.h"

using namespace mds;

int main(int argc, char** argv) {
  startRun(argc, argv, {" ", " Plot frame probe"});
  namePictures("plotprobe");
  int adaptor = enterPlotting(endnow, 2);
  PlotLayout layout;
  plotSetup(adaptor, layout);
  axfrm(layout);
  axtick(layout, PlotBounds{0.0f, 6.0f, -3.0f, 3.0f});
  const Margins& m = layout.margins;
  put(kUnitScreen, "(' Layout ',4I5,6I4,I4)",
      {static_cast<std::int32_t>(layout.columns), static_cast<std::int32_t>(layout.rows),
       static_cast<std::int32_t>(layout.maxX), static_cast<std::int32_t>(layout.maxY), m.a, m.b, m.c, m.d, m.e, m.f,
       layout.colour});
  platform::txtmod();
  endnow(0);
}
