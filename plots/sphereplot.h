// Kalvern's records and its pictures: a configuration of points on the unit
// sphere, each point two angles, drawn as a globe turned by a further 60
// degrees about its vertical axis in each of six pictures, optionally
// tilted towards the viewer. The visible points are labelled with their
// acronyms in their colours; seven meridians and half the equator of the
// side that faces the viewer, and the envelope box, are drawn as lines.
#pragma once

#include <array>
#include <cstdint>

#include "common/fixedtext.h"
#include "common/labels.h"
#include "common/plotframe.h"

namespace kalvern {

constexpr int kMaxPoints = 100;

using LongHeading = mds::Str<200>;

// The configuration: the points' angles in radians, azimuth about the z
// axis and polar angle from the +z axis.
struct Configuration {
  std::int32_t n = 0;
  std::array<float, kMaxPoints> azimuth{};
  std::array<float, kMaxPoints> polar{};
  mds::PlotLayout layout;
  LongHeading heading;
  std::array<mds::Label, kMaxPoints> acronyms;
  std::array<mds::Label, kMaxPoints> codes;     // second label halves, then colour codes
  std::array<std::int32_t, kMaxPoints> seen{};  // 1 once labelled in some picture
};

// The mapping of the sphere onto the screen.
struct Mapping {
  float pi = 0.0f;
  float tx = 0.0f, ty = 0.0f, tz = 0.0f;  // translations
  float sx = 0.0f, sy = 0.0f, sz = 0.0f;  // scalings
  // Radians. The typed rotations are kept here; each picture sets them anew.
  float aboutX = 0.0f, aboutY = 0.0f, aboutZ = 0.0f;
  // The envelope box.
  float xlo = 0.0f, xhi = 0.0f, ylo = 0.0f, yhi = 0.0f, zlo = 0.0f, zhi = 0.0f;
  char noEnvelope = 'Y';       // 'Y': no box
  char circleLabels = 'Y';     // 'Y': the meridians carry their angles
  char perspective = 'Y';      // 'Y': the tilted view
  std::int32_t lastAngle = 0;  // degrees
  std::int32_t pictures = 0;
  std::int32_t pictureStep = 0;      // degrees
  float tilt = 0.0f;                 // degrees
  std::int32_t meridianSpacing = 0;  // degrees
  std::int32_t segments = 0;         // chords per arc
};

struct Point {
  float x, y, z;
};

// The point of the unit sphere at the two angles.
Point angxyz(float azimuth, float polar);

// The six pictures, each ended by a key; the key of the last is left
// waiting. Called once the graphics mode is set and the layout filled.
void sphplt(Configuration& config, Mapping& mapping);

}  // namespace kalvern
