// Layout strings parsed into descriptor trees, once per distinct string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mds {

struct Descriptor {
  enum class Kind : unsigned char { Text, A, I, F, G, D, X, T, Slash, Group };
  Kind kind;
  int repeat = 1;
  int width = -1;  // -1: A without a width
  int digits = 0;
  std::string text;               // Text
  std::vector<Descriptor> group;  // Group

  bool isData() const { return kind >= Kind::A && kind <= Kind::D; }
};

struct Layout {
  std::vector<Descriptor> list;
  // Where reversion takes the layout up again: the last group at the
  // outermost level, or the first descriptor when there is none.
  std::size_t revertAt = 0;
  // Whether the part taken up again holds a data descriptor.
  bool revertHasData = false;
};

// The parsed layout; a layout that cannot be parsed ends the run with a
// report (it is a fault of the program, not of its data).
const Layout& layoutOf(std::string_view text);

// The parse itself; false with a reason in `error` when the text is not a layout.
bool parseLayout(std::string_view text, Layout& out, std::string& error);

}  // namespace mds
