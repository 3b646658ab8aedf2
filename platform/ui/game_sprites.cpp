/*
 * Paints small pictures by evaluating signed-distance functions at every pixel centre. A shape
 * returns its distance in pixels, negative inside; the painter turns that into coverage and blends
 * a colour over a float canvas, and taking the picture converts the canvas to bytes. Shapes
 * combine by arithmetic on distances: min joins them, max intersects them, subtracting a number
 * grows them and adding one shrinks them. Paint calls run from back to front, since a later fill
 * covers an earlier one.
 */
#include "platform/ui/game_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sr {

namespace {

constexpr float kPi = 3.14159265358979f;

// Signed distances in pixels (negative inside), picture coordinates with y up.
float Circle(Vec2 p, Vec2 c, float r) {
  return glm::length(p - c) - r;
}

// Measures from an inner rectangle that is `radius` smaller on each side, then takes the radius
// off again, which rounds the corners; `radius` must not exceed the smaller half extent. With half
// 26 and radius 14, a point 30 to the right of the centre has q = (18, -12), so the result is 18 -
// 14 = 4. The min term supplies the depth for points inside, where the length is 0.
float Box(Vec2 p, Vec2 c, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p - c) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// `h` is how far along the segment the nearest point lies, clamped to its ends. `a` and `b` must
// differ, or the division is 0 by 0.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = Clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Any simple polygon, exact (winding by crossings).
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  // `d` stays squared until the return, so one root is enough. The list must not be empty, and
  // neighbouring vertices must differ because each edge is divided by its squared length.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * Clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Tests whether the edge crosses the ray from `p` towards +x, going up or going down, so
    // either vertex order works. Pairing >= with < counts a vertex exactly at p's height once, not
    // twice; an odd number of crossings leaves the sign negative, meaning inside.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Alternates outer and inner vertices every 180 / points degrees; 5 points give 10 vertices 36
// degrees apart. The default turn of 90 puts the first tip straight up.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points, float turn = 90) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (turn + 180.0f * i / points) * kPi / 180.0f;
    const float r = i % 2 ? inner : outer;
    v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}

// A band of `width` along a circle of radius r, limited to |angle from +x| <= halfAngle.
float Arc(Vec2 p, Vec2 c, float r, float width, float halfAngleDeg) {
  const Vec2 q = p - c;
  const float half = halfAngleDeg * kPi / 180.0f;
  const float angle = std::atan2(q.y, q.x);
  // Within the angle the band is measured radially. Beyond it, the distance is to a circle at the
  // nearer end, which gives the band round ends.
  if (std::abs(angle) <= half) return std::abs(glm::length(q) - r) - width * 0.5f;
  const float end = angle > 0 ? half : -half;
  return Circle(p, c + Vec2(std::cos(end), std::sin(end)) * r, width * 0.5f);
}

using Shape = std::function<float(Vec2)>;

// Paints shapes over each other with one pixel of antialiasing, in straight alpha.
class Painter {
 public:
  Painter(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, Vec4(0)) {}

  // A distance of -0.5 or less gives full coverage, 0 gives half and 0.5 or more gives none. The
  // shape is called only during this call, so lambdas may capture locals by reference.
  void Fill(const Shape& shape, Color c) {
    Each([&](Vec2 p, Vec4& dst) { Over(dst, c, Clamp(0.5f - shape(p), 0.0f, 1.0f)); });
  }
  // A shape with a darker rim `rim` pixels wide around it.
  void FillOutlined(const Shape& shape, Color fill, Color rim, float width) {
    // Subtracting `width` moves the edge outwards, so the rim lies outside the shape and needs
    // that much room in the picture. The fill must come second, as the rim pass also covers the
    // interior.
    Fill([&](Vec2 p) { return shape(p) - width; }, rim);
    Fill(shape, fill);
  }
  // Clears what is under the shape (a gap beside a crossing line).
  void Erase(const Shape& shape) {
    // Scaling alpha alone is enough: a later blend weights the old colour by its alpha, so an
    // erased colour does not show through.
    Each([&](Vec2 p, Vec4& dst) { dst.w *= 1 - Clamp(0.5f - shape(p), 0.0f, 1.0f); });
  }
  // Soft light falling off from the centre.
  void Glow(Vec2 c, float r, Color color) {
    Each([&](Vec2 p, Vec4& dst) {
      // `t` falls from 1 at the centre to 0 at `r`; squaring it makes the light fade softly, with
      // a quarter of the strength left halfway out.
      const float t = 1 - std::min(glm::length(p - c) / r, 1.0f);
      Over(dst, color, t * t);
    });
  }

  Picture Take() const {
    Picture pic{w_, h_, std::vector<std::uint8_t>(px_.size() * 4)};
    for (int row = 0; row < h_; ++row)
      for (int x = 0; x < w_; ++x) {
        // The canvas is stored bottom row first and the picture top row first, so output row 0
        // reads canvas row h_ - 1.
        const Vec4& c = px_[static_cast<std::size_t>(h_ - 1 - row) * w_ + x];
        std::uint8_t* out = &pic.rgba[(static_cast<std::size_t>(row) * w_ + x) * 4];
        for (int k = 0; k < 4; ++k)
          out[k] = static_cast<std::uint8_t>(std::lround(Clamp(c[k], 0.0f, 1.0f) * 255));
      }
    return pic;
  }

 private:
  template <class F>
  void Each(F&& f) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        f(Vec2(x + 0.5f, y + 0.5f), px_[static_cast<std::size_t>(y) * w_ + x]);
  }
  // Colour is divided by the resulting alpha because it is not premultiplied: half coverage on an
  // empty pixel keeps the full source colour at alpha 0.5, without a dark fringe. The early return
  // also keeps `outA` above zero.
  static void Over(Vec4& dst, Color c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    const float outA = a + dst.w * (1 - a);
    const Vec3 src(c.r, c.g, c.b);
    const Vec3 rgb = (src * a + Vec3(dst) * dst.w * (1 - a)) / outA;
    dst = Vec4(rgb, outA);
  }

  int w_, h_;
  std::vector<Vec4> px_;  // rows from the bottom
};

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.13f, 0.13f, 0.18f, 1};
const Color kGoldDark{0.80f, 0.48f, 0.06f, 1};
const Color kGold{1.0f, 0.78f, 0.16f, 1};
const Color kGoldLight{1.0f, 0.93f, 0.55f, 1};

Picture Coin() {
  Painter p(128, 128);
  const Vec2 c(64, 64);
  p.Fill([&](Vec2 q) { return Circle(q, c, 61); }, kGoldDark);
  p.Fill([&](Vec2 q) { return Circle(q, c, 53); }, kGold);
  // The absolute distance to a circle, less 2.5, is a ring: here from radius 40.5 to 45.5.
  p.Fill([&](Vec2 q) { return std::abs(Circle(q, c, 43)) - 2.5f; }, kGoldDark);
  const auto star = StarPoints(c, 27, 11, 5);
  p.Fill([&](Vec2 q) { return Polygon(q, star); }, kGoldLight);
  p.Fill([&](Vec2 q) { return Capsule(q, {38, 92}, {50, 100}, 4); }, kWhite.WithAlpha(0.6f));
  return p.Take();
}

Picture Hand() {
  Painter p(128, 128);
  // The parts are joined into one shape so that the rim follows the outer contour of the hand and
  // draws no lines where parts overlap.
  const Shape hand = [](Vec2 q) {
    float d = Box(q, {68, 44}, {26, 26}, 14);               // palm
    d = std::min(d, Capsule(q, {54, 60}, {54, 112}, 10));   // pointing finger
    d = std::min(d, Capsule(q, {72, 62}, {72, 74}, 9.5f));  // folded fingers
    d = std::min(d, Capsule(q, {88, 60}, {88, 70}, 9));
    d = std::min(d, Capsule(q, {102, 54}, {102, 62}, 8));
    d = std::min(d, Capsule(q, {44, 40}, {26, 60}, 9));  // thumb
    return d;
  };
  p.FillOutlined(hand, kWhite, kInk, 5);
  // Creases between the folded fingers.
  p.Fill([](Vec2 q) { return Capsule(q, {63, 58}, {63, 70}, 1.6f); }, kInk);
  p.Fill([](Vec2 q) { return Capsule(q, {80, 56}, {80, 68}, 1.6f); }, kInk);
  p.Fill([](Vec2 q) { return Capsule(q, {95, 52}, {95, 62}, 1.6f); }, kInk);
  return p.Take();
}

Shape Speaker() {
  // Static, so the returned shape can use it without a capture after this function has returned.
  static const std::vector<Vec2> cone{{44, 50}, {68, 28}, {68, 100}, {44, 78}};
  return [](Vec2 q) { return std::min(Box(q, {34, 64}, {12, 14}, 3), Polygon(q, cone) - 2); };
}

Picture SoundIcon(bool on) {
  Painter p(128, 128);
  p.Fill(Speaker(), kWhite);
  if (on) {
    p.Fill([](Vec2 q) { return Arc(q, {70, 64}, 22, 8, 48); }, kWhite);
    p.Fill([](Vec2 q) { return Arc(q, {70, 64}, 40, 8, 48); }, kWhite);
  } else {
    p.Fill([](Vec2 q) { return Capsule(q, {84, 50}, {112, 78}, 5); }, kWhite);
    p.Fill([](Vec2 q) { return Capsule(q, {84, 78}, {112, 50}, 5); }, kWhite);
  }
  return p.Take();
}

Picture VibrationIcon(bool on) {
  Painter p(128, 128);
  p.Fill([](Vec2 q) { return std::abs(Box(q, {64, 64}, {20, 36}, 8)) - 4; }, kWhite);
  p.Fill([](Vec2 q) { return Capsule(q, {58, 38}, {70, 38}, 3); }, kWhite);
  // Three segments joined end to end. For x 22 and dir 1 they run through (16, 40), (28, 56), (16,
  // 72) and (28, 88); a dir of -1 mirrors them.
  const auto zigzag = [](Vec2 q, float x, float dir) {
    float d = 1e9f;
    for (int i = 0; i < 4; ++i) {
      const Vec2 a(x + (i % 2 ? 6 : -6) * dir, 40 + i * 16.0f);
      const Vec2 b(x + (i % 2 ? -6 : 6) * dir, 56 + i * 16.0f);
      if (i < 3) d = std::min(d, Capsule(q, a, b, 3.5f));
    }
    return d;
  };
  p.Fill([&](Vec2 q) { return zigzag(q, 22, 1); }, kWhite);
  p.Fill([&](Vec2 q) { return zigzag(q, 106, -1); }, kWhite);
  if (!on) {
    // Must come after the phone and before the bar: it clears a path of radius 12, and the bar of
    // radius 5 then leaves a gap of 7 pixels on both sides.
    p.Erase([](Vec2 q) { return Capsule(q, {18, 110}, {110, 18}, 12); });
    p.Fill([](Vec2 q) { return Capsule(q, {22, 106}, {106, 22}, 5); }, kWhite);
  }
  return p.Take();
}

Picture Star() {
  Painter p(128, 128);
  const auto points = StarPoints({64, 62}, 60, 26, 5);
  // Adding 4 pulls the fill inside the star's points, so the rim of 5 reaches just 1 pixel beyond
  // them and stays within the picture.
  p.FillOutlined([&](Vec2 q) { return Polygon(q, points) + 4; }, kGold, kGoldDark, 5);
  return p.Take();
}

Picture StarBurst() {
  Painter p(160, 160);
  const Vec2 c(80, 80);
  const auto burst = StarPoints(c, 78, 62, 16);
  p.FillOutlined([&](Vec2 q) { return Polygon(q, burst) + 5; }, kGold, kGoldDark, 5);
  p.Fill([&](Vec2 q) { return Circle(q, c, 50); }, Color{1.0f, 0.55f, 0.12f, 1});
  const auto star = StarPoints(c, 36, 15, 5);
  p.Fill([&](Vec2 q) { return Polygon(q, star); }, kWhite);
  return p.Take();
}

Picture Badge() {
  Painter p(128, 160);
  const Color ribbon{0.86f, 0.18f, 0.25f, 1};
  const std::vector<Vec2> left{{40, 4}, {58, 18}, {64, 80}, {40, 80}, {22, 12}};
  const std::vector<Vec2> right{{88, 4}, {70, 18}, {64, 80}, {88, 80}, {106, 12}};
  // Painted before the medal, whose outlined disc reaches down to y = 36 and hides the ribbons'
  // upper ends at y = 80.
  p.Fill([&](Vec2 q) { return std::min(Polygon(q, left), Polygon(q, right)); }, ribbon);
  const Vec2 c(64, 96);
  p.FillOutlined([&](Vec2 q) { return Circle(q, c, 54); }, kGold, kGoldDark, 6);
  p.Fill([&](Vec2 q) { return std::abs(Circle(q, c, 44)) - 2; }, kGoldDark);
  const auto star = StarPoints(c, 30, 13, 5);
  p.Fill([&](Vec2 q) { return Polygon(q, star); }, kWhite);
  return p.Take();
}

Picture Filled(int w, int h, const Shape& shape) {
  Painter p(w, h);
  p.Fill(shape, kWhite);
  return p.Take();
}

Picture Glow() {
  Painter p(128, 128);
  p.Glow({64, 64}, 63, kWhite);
  return p.Take();
}

Picture Arrow() {
  static const std::vector<Vec2> head{{64, 122}, {110, 70}, {18, 70}};
  // The +3 and -3 cancel out for the head, which keeps its size and sharp corners; the shaft alone
  // grows by 3, to half extents of 19 by 37.
  return Filled(128, 128, [](Vec2 q) {
    return std::min(Polygon(q, head) + 3, Box(q, {64, 40}, {16, 34}, 4)) - 3;
  });
}

// The app icon's colours: the title screen's sky, sea and deep water, and the glow behind
// its title.
const Color kSky{0.16f, 0.56f, 0.95f, 1};
const Color kSea{0.10f, 0.40f, 0.82f, 1};
const Color kDeep{0.06f, 0.26f, 0.62f, 1};
const Color kSunlight{1.0f, 0.95f, 0.70f, 1};

}  // namespace

Picture PaintAppIcon(int size, bool fullBleed) {
  Painter p(size, size);
  // Drawn on a 128-unit square; distances scale back to pixels for the antialiasing.
  const float unit = size / 128.0f;
  // At size 256 `unit` is 2: pixel position (128, 128) samples the shape at (64, 64), and a
  // distance of 1 unit becomes 2 pixels. The shape is captured by value because the returned
  // lambda outlives the parameter.
  const auto scaled = [unit](Shape shape) {
    return [unit, shape](Vec2 q) { return shape(q / unit) * unit; };
  };
  const Shape tile = fullBleed ? Shape([](Vec2) { return -128.0f; })
                               : Shape([](Vec2 q) { return Box(q, {64, 64}, {64, 64}, 28); });
  // Taking the larger distance intersects the shape with the tile, so the water does not spill
  // past the rounded corners.
  const auto onTile = [&](Shape shape) {
    return scaled([tile, shape](Vec2 q) { return std::max(tile(q), shape(q)); });
  };
  p.Fill(scaled(tile), kSky);
  // The glow is not clipped to the tile, so its circle has to fit inside it: x from 12 to 116 and
  // y from 20 to 124.
  p.Glow(Vec2(64, 72) * unit, 52 * unit, kSunlight.WithAlpha(0.8f));
  p.Fill(onTile([](Vec2 q) { return q.y - 30; }), kSea);
  p.Fill(onTile([](Vec2 q) { return q.y - 16; }), kDeep);
  // Two stacks of plates, one for each hand, the left one a plate taller; everything stays
  // inside the middle circle a launcher may crop the icon to.
  for (const auto& [x, plates] : {std::pair{45.0f, 6}, std::pair{83.0f, 5}})
    for (int i = 0; i < plates; ++i) {
      // The sine shifts each plate by at most 1.6 units, the same on every run. Plates rise by 7.5
      // but are 8.8 tall with their rims, so each overlaps the one below and must be painted after
      // it.
      const Vec2 at(x + std::sin(i * 1.7f + x) * 1.6f, 34 + i * 7.5f);
      const Shape plate = [at](Vec2 q) { return Box(q, at, {14, 2.6f}, 2.6f); };
      p.FillOutlined(scaled(plate), kWhite, kInk, 1.8f * unit);
    }
  return p.Take();
}

std::vector<std::pair<std::string, Picture>> PaintGameSprites() {
  std::vector<std::pair<std::string, Picture>> out;
  out.emplace_back("coin", Coin());
  out.emplace_back("hand", Hand());
  out.emplace_back("sound_on", SoundIcon(true));
  out.emplace_back("sound_off", SoundIcon(false));
  out.emplace_back("vibration_on", VibrationIcon(true));
  out.emplace_back("vibration_off", VibrationIcon(false));
  out.emplace_back("star", Star());
  out.emplace_back("star_burst", StarBurst());
  out.emplace_back("badge", Badge());
  out.emplace_back("confetti_square", Filled(32, 32, [](Vec2 q) {
                     return Box(q, {16, 16}, {13, 13}, 2);
                   }));
  out.emplace_back("confetti_circle", Filled(32, 32, [](Vec2 q) {
                     return Circle(q, {16, 16}, 14);
                   }));
  out.emplace_back("confetti_triangle", Filled(32, 32, [](Vec2 q) {
                     static const std::vector<Vec2> t{{16, 30}, {30, 4}, {2, 4}};
                     return Polygon(q, t);
                   }));
  out.emplace_back("confetti_strip", Filled(16, 48, [](Vec2 q) {
                     return Box(q, {8, 24}, {5, 21}, 2);
                   }));
  out.emplace_back("glow", Glow());
  out.emplace_back("circle", Filled(64, 64, [](Vec2 q) { return Circle(q, {32, 32}, 31); }));
  out.emplace_back("ring", Filled(128, 128, [](Vec2 q) {
                     // A ring from radius 50 to 62, which leaves 2 pixels clear at the picture's
                     // sides.
                     return std::abs(Circle(q, {64, 64}, 56)) - 6;
                   }));
  out.emplace_back("rounded_panel", Filled(96, 96, [](Vec2 q) {
                     // One pixel stays free on every side, so the antialiased edge is not cut off
                     // by the border.
                     return Box(q, {48, 48}, {47, 47}, 24);
                   }));
  out.emplace_back("arrow", Arrow());
  out.emplace_back(
      "check", Filled(128, 128, [](Vec2 q) {
        return std::min(Capsule(q, {22, 64}, {50, 34}, 10), Capsule(q, {50, 34}, {106, 98}, 10));
      }));
  out.emplace_back(
      "cross", Filled(128, 128, [](Vec2 q) {
        return std::min(Capsule(q, {28, 28}, {100, 100}, 10), Capsule(q, {28, 100}, {100, 28}, 10));
      }));
  // A constant negative distance gives full coverage everywhere, so the picture is solid right up
  // to its border.
  out.emplace_back("white", Filled(8, 8, [](Vec2) { return -8.0f; }));
  return out;
}

}  // namespace sr
