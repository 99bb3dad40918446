// Lists of fixed capacity, as the solver's tables hold them: an entry beyond
// the capacity is dropped and marks the list truncated, so the count is
// always the number stored.
#pragma once

#include <array>

namespace solver {

template <typename T, int Capacity>
struct BoundedList {
  static constexpr int kCapacity = Capacity;
  int count = 0;
  std::array<T, Capacity> items{};
  bool truncated = false;

  // False, storing nothing, when the list is full.
  bool Add(const T& item) {
    if (count < Capacity) {
      items[count++] = item;
      return true;
    }
    truncated = true;
    return false;
  }
  bool full() const { return count == Capacity; }
  T& back() { return items[count - 1]; }
  const T* begin() const { return items.data(); }
  const T* end() const { return items.data() + count; }
};

}  // namespace solver
