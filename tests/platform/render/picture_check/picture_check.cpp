// Fails unless a PNG holds a real picture: the window smoke run's proof that something drew.
#include <stb/stb_image.h>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: picture_check FILE.png\n");
    return 2;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "picture_check: cannot read %s as a PNG.\n", argv[1]);
    return 1;
  }
  // Spread of brightness, and how many pixels differ from the first one.
  double sum = 0, squares = 0;
  long differing = 0;
  const long count = static_cast<long>(w) * h;
  for (long i = 0; i < count; ++i) {
    const unsigned char* p = pixels + i * 3;
    const double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    sum += y;
    squares += y * y;
    if (p[0] != pixels[0] || p[1] != pixels[1] || p[2] != pixels[2]) ++differing;
  }
  stbi_image_free(pixels);
  const double mean = sum / count;
  const double deviation = std::sqrt(squares / count - mean * mean);
  const double share = static_cast<double>(differing) / count;
  std::printf("%s: %dx%d, mean brightness %.1f, deviation %.1f, %.0f%% of pixels differ from the corner\n",
              argv[1], w, h, mean, deviation, share * 100);
  if (w < 64 || h < 64 || deviation < 12 || share < 0.2) {
    std::fprintf(stderr, "picture_check: %s looks blank.\n", argv[1]);
    return 1;
  }
  return 0;
}
