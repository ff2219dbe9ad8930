// The numbered menu of the data preparation programs: the program's heading
// lines, then one line " k item" for each item.
#pragma once

#include <cstdint>
#include <string_view>

namespace mds {

struct Menu {
  void (*heading)(int unit);
  std::int32_t count;
  std::string_view (*item)(std::int32_t k);  // k from 1 to count
};

// Shows the menu on the screen and on the echo file until a number from 1
// to the count is typed; the echo file then gets the last item's line with
// the number after it. Returns the number.
std::int32_t askMenu(const Menu& menu);

}  // namespace mds
