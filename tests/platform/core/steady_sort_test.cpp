/*
 * Feeds twelve frames in a row to one SteadySort for each pattern of change and compares every
 * result with a plain std::sort. A case makes its frame from the one before, the test turns that
 * frame into entries and a parallel list of sources, and the sorter reorders the entries in place.
 * The sorter outlives the frames, so a result that wrongly leans on an earlier frame shows up as a
 * difference.
 */
#include "platform/core/steady_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace sr {
namespace {

// One frame's entries: the source each comes from and its sort key.
struct Item {
  // Must stay below kSources, the count handed to Sort.
  std::uint32_t source;
  std::uint64_t key;
};
using Frame = std::vector<Item>;

struct Case {
  std::string name;
  // Frame f of the run; the previous frame is given so a case can change it a little.
  std::function<Frame(int f, const Frame& previous, std::mt19937& random)> next;
};

constexpr std::uint32_t kSources = 300;

Frame Steady(int, const Frame& previous, std::mt19937& random) {
  // An empty previous frame means the run is starting, so only then are 200 new entries drawn;
  // otherwise the frame is an exact copy.
  if (!previous.empty()) return previous;
  Frame frame;
  for (std::uint32_t s = 0; s < 200; ++s) frame.push_back({s, random() % 1000});
  return frame;
}

const Case kCases[] = {
    {"SameEveryFrame", Steady},
    {"KeysDriftALittle",
     [](int f, const Frame& previous, std::mt19937& random) {
       Frame frame = Steady(f, previous, random);
       // Adding 0 to 2 can swap close neighbours: keys 10 and 11 may become 12 and 11.
       for (Item& item : frame) item.key += random() % 3;
       return frame;
     }},
    {"EqualKeysTieOnIndex",
     [](int f, const Frame&, std::mt19937&) {
       Frame frame;
       const auto shift = static_cast<std::uint32_t>(f);
       // 7 and 300 share no factor, so the 200 sources are distinct. Each frame moves them on by
       // one while all keys stay 5, so the order must come from the entry index and not from the
       // source.
       for (std::uint32_t s = 0; s < 200; ++s) frame.push_back({(s * 7 + shift) % kSources, 5});
       return frame;
     }},
    {"EntriesComeAndGo",
     [](int f, const Frame& previous, std::mt19937& random) {
       Frame frame = Steady(f, previous, random);
       if (f == 0) return frame;
       // Dropping entries shifts the index of those behind them, so even untouched sources get new
       // entries.
       std::erase_if(frame, [&](const Item&) { return random() % 20 == 0; });
       // Sources 200 to 299 are missing from the first frame. An absent one joins with a chance of
       // 1 in 25, at a random place; the search keeps a source from appearing twice.
       for (std::uint32_t s = 200; s < kSources; ++s)
         if (random() % 25 == 0 &&
             std::none_of(frame.begin(), frame.end(), [&](const Item& i) { return i.source == s; }))
           frame.insert(frame.begin() + random() % (frame.size() + 1), {s, random() % 1000});
       return frame;
     }},
    {"OrderTurnsRound",
     [](int f, const Frame& previous, std::mt19937& random) {
       Frame frame = Steady(f, previous, random);
       // Keys 0 to 999 become 99001 to 100000 in reverse order, and the next frame turns them
       // back, so the order flips each time.
       for (Item& item : frame) item.key = 100000 - item.key;
       return frame;
     }},
    {"EverythingNew",
     [](int, const Frame&, std::mt19937& random) {
       Frame frame;
       const auto n = static_cast<std::uint32_t>(1 + random() % 250);
       // 37 and 300 share no factor, so up to 250 sources stay distinct while their keys have
       // nothing to do with the last frame's.
       for (std::uint32_t s = 0; s < n; ++s) frame.push_back({(s * 37 + 11) % kSources, random()});
       return frame;
     }},
    {"SourcesGiveRunsOfEntries",
     [](int, const Frame&, std::mt19937& random) {
       // A mesh drawn as its parts: each source gives one to three entries in a row.
       Frame frame;
       // A draw of 0 leaves the source out of this frame. Key ranges overlap, 10 to 39 for source
       // 1 and 20 to 49 for source 2, so runs mix in the sorted order.
       for (std::uint32_t s = 0; s < 150; ++s)
         for (std::uint32_t part = random() % 4; part > 0; --part)
           frame.push_back({s, s * 10 + random() % 30});
       return frame;
     }},
    {"Empty", [](int, const Frame&, std::mt19937&) { return Frame{}; }},
};

class SteadySortTest : public ::testing::TestWithParam<Case> {};

TEST_P(SteadySortTest, GivesTheFullSortEveryFrame) {
  // The fixed seed gives each case the same frames on every run, so a failing frame number can be
  // reproduced.
  std::mt19937 random(7);
  SteadySort sort;
  Frame frame;
  for (int f = 0; f < 12; ++f) {
    frame = GetParam().next(f, frame, random);
    std::vector<SteadySort::Entry> entries, expected;
    std::vector<std::uint32_t> sources;
    for (std::uint32_t i = 0; i < frame.size(); ++i) {
      // The index is the position in the frame, so no two entries are equal and there is one right
      // order even among equal keys.
      entries.push_back({frame[i].key, i});
      sources.push_back(frame[i].source);
    }
    expected = entries;
    std::sort(expected.begin(), expected.end());
    sort.Sort(entries, sources, kSources);
    ASSERT_EQ(entries, expected) << "frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, SteadySortTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sr
