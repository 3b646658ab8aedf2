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
    // Each source's run of entries: where it starts and how long it is.
    firstOf_.assign(sourceLimit, 0);
    countOf_.assign(sourceLimit, 0);
    for (std::size_t i = n; i-- > 0;) {
      firstOf_[sources[i]] = static_cast<std::uint32_t>(i);
      ++countOf_[sources[i]];
    }
    // Last frame's order first, each entry found again by its source and place in the run;
    // then what is new.
    taken_.assign(n, 0);
    ordered_.clear();
    for (std::size_t k = 0; k < last_.size(); ++k) {
      const auto [source, part] = last_[k];
      if (source >= sourceLimit || part >= countOf_[source]) continue;
      const std::uint32_t e = firstOf_[source] + part;
      taken_[e] = 1;
      ordered_.push_back(entries[e]);
    }
    for (std::size_t i = 0; i < n; ++i)
      if (!taken_[i]) ordered_.push_back(entries[i]);
    if (!InsertionSort(ordered_, kShiftsPerEntry * n)) std::sort(ordered_.begin(), ordered_.end());
    entries.swap(ordered_);
    last_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t e = entries[i].second;
      last_[i] = {sources[e], e - firstOf_[sources[e]]};
    }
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

  // Last frame's sorted order: each entry's source and its place in the source's run.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> last_;
  std::vector<std::uint32_t> firstOf_;  // per source
  std::vector<std::uint32_t> countOf_;  // per source
  std::vector<std::uint8_t> taken_;     // per entry
  std::vector<Entry> ordered_;
};

}  // namespace sr
