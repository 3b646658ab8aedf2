#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sr {

// Sorts a frame's (key, index) pairs, index numbering the entries 0 ... n-1, starting from
// the order their sources were left in last frame. A scene's draw order barely changes
// between frames, so an insertion pass over last frame's order finds it in about n steps,
// even when a few entries come and go; when too much has moved it falls back to a full sort.
// Pairs are unique, so the result is the one a full sort gives.
class SteadySort {
 public:
  using Entry = std::pair<std::uint64_t, std::uint32_t>;

  // `entries[i].second` is i on the way in, and `sources[i]` names what entry i was made
  // from, the same way every frame: numbers below `sourceLimit`. A source may give several
  // entries, one after another. No allocation once the buffers have grown.
  void Sort(std::vector<Entry>& entries, const std::vector<std::uint32_t>& sources,
            std::uint32_t sourceLimit) {
    const std::size_t n = entries.size();
    // Each source's run of entries: the first one not yet taken, and how many are left.
    nextOf_.assign(sourceLimit, 0);
    leftOf_.assign(sourceLimit, 0);
    for (std::size_t i = n; i-- > 0;) {
      nextOf_[sources[i]] = static_cast<std::uint32_t>(i);
      ++leftOf_[sources[i]];
    }
    // Last frame's order first, then what is new, each entry taken once.
    ordered_.clear();
    for (const std::uint32_t source : last_) {
      if (source >= sourceLimit || leftOf_[source] == 0) continue;
      --leftOf_[source];
      ordered_.push_back(entries[nextOf_[source]++]);
    }
    for (std::size_t i = 0; i < n; ++i)
      if (i >= nextOf_[sources[i]]) ordered_.push_back(entries[i]);
    if (!InsertionSort(ordered_, kShiftsPerEntry * n)) std::sort(ordered_.begin(), ordered_.end());
    entries.swap(ordered_);
    last_.resize(n);
    for (std::size_t i = 0; i < n; ++i) last_[i] = sources[entries[i].second];
  }

 private:
  static constexpr std::size_t kShiftsPerEntry = 4;  // beyond this a full sort is cheaper

  // Sorts in place unless more than `budget` moves are needed; then leaves a permutation.
  static bool InsertionSort(std::vector<Entry>& v, std::size_t budget) {
    std::size_t shifts = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
      const Entry x = v[i];
      std::size_t j = i;
      for (; j > 0 && x < v[j - 1]; --j) {
        v[j] = v[j - 1];
        if (++shifts > budget) {
          v[j - 1] = x;
          return false;
        }
      }
      v[j] = x;
    }
    return true;
  }

  std::vector<std::uint32_t> last_;    // sources in last frame's sorted order
  std::vector<std::uint32_t> nextOf_;  // per source
  std::vector<std::uint32_t> leftOf_;  // per source
  std::vector<Entry> ordered_;
};

}  // namespace sr
