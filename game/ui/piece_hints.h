#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class CanvasGroup;
class GameObject;
class Text;

// The settings-store key of the hints a player has been shown: an int whose bit i is set once
// lesson i has been shown on this install.
inline constexpr const char* kHintsShownKey = "hintsShown";

// One thing a new player is taught about a kind of track piece.
struct PieceLesson {
  std::string name;                // for the trace: "obstacle", "gap", ...
  std::string text;                // the banner's line
  std::string detail;              // the smaller line under it
  std::vector<int> objectIndices;  // the layout's pieces of this kind
};

// Teaches the pieces as they come: the first time the level's layout brings a kind of piece
// within `viewDistance` of the runner, its lesson shows on a banner, once per install. The
// banner stays until the runner has passed the piece and at least `shortestShow` seconds, and
// goes as soon as the level stops being played. One banner at a time: a piece passed while
// another lesson shows is taught at the next piece of its kind.
class PieceHints : public Component {
 public:
  // Lesson i is bit i of the stored value: their order never changes. At the same distance
  // the lesson listed first is shown first.
  std::vector<PieceLesson> lessons;
  Ref<GameObject> runner;
  Ref<GameObject> banner;  // shown while a lesson is up
  Ref<CanvasGroup> group;  // fades the banner
  Ref<Text> text;
  Ref<Text> detail;
  float viewDistance = 45;  // world units ahead of the runner a piece is taught at
  float shortestShow = 2.5f;  // seconds a lesson is up at the least
  float fadeSeconds = 0.25f;

  // The lesson on the banner, or -1.
  int showing() const { return showing_; }

 protected:
  void OnFirstFrame() override;
  void OnTick() override;

 private:
  struct Piece {
    float z;     // world units along the track
    int lesson;
  };

  void Show(const Piece& piece);
  void Fade(float seconds);
  bool Taught(int lesson) const { return (shown_ >> lesson) & 1; }

  std::vector<Piece> pieces_;  // the layout's pieces still to teach, nearest first
  std::size_t next_ = 0;       // the first of them not yet passed or taught
  int shown_ = 0;              // the stored bits
  int showing_ = -1;
  float showingZ_ = 0;         // where the piece of the lesson on the banner stands
  float shownFor_ = 0;         // seconds
  float alpha_ = 0;
};

}  // namespace sr
