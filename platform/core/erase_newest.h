#pragma once

#include <algorithm>
#include <vector>

namespace sr {

// Removes `value` from a list that holds it once, looking from the back: what joined last
// usually leaves first (the top plate of a stack, an object parented just after creation),
// so the common removal costs nothing however long the list is.
template <class T>
void EraseNewestFirst(std::vector<T>& list, const T& value) {
  const auto it = std::find(list.rbegin(), list.rend(), value);
  if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace sr
