/*
 * Asks for an item by number, showing the whole menu again on both units after each answer outside
 * 1 to the count, so a rejected entry gets no other message.
 */
#include "prep/menu.h"

#include "common/records.h"
#include "common/safemath.h"

namespace mds {
namespace {

void showMenu(int unit, const Menu& menu) {
  menu.heading(unit);
  for (std::int32_t k = 1; k <= menu.count; ++k) put(unit, "(' ',I2,1X,A,I2)", {k, menu.item(k)});
}

}  // namespace

std::int32_t askMenu(const Menu& menu) {
  for (;;) {
    showMenu(kUnitScreen, menu);
    showMenu(kUnitEcho, menu);
    double typed = 0.0;
    getFree(kUnitKeys, {typed});
    std::int32_t k = typedCount(typed);
    if (k >= 1 && k <= menu.count) {
      put(kUnitEcho, "(' ',I2,1X,A,I2)", {menu.count, menu.item(menu.count), k});
      return k;
    }
  }
}

}  // namespace mds
