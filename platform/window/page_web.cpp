/*
 * Puts the game's questions and messages to the surrounding web page through small pieces of
 * JavaScript run by Emscripten, mostly by way of the page's Module object.
 */
#include "platform/window/page.h"

#include <emscripten.h>

#include <cstdlib>
#include <sstream>

namespace sr {

bool PagePrefersReducedMotion() {
  return EM_ASM_INT({ return matchMedia('(prefers-reduced-motion: reduce)').matches; }) != 0;
}

void AnnounceOnPage(const std::string& sentence) {
  EM_ASM({ if (Module.announce) Module.announce(UTF8ToString($0)); }, sentence.c_str());
}

std::vector<std::string> PageLateSounds() {
  // allocateUTF8 returns heap memory the caller must free. A missing list joins to an empty
  // string, which yields no files.
  char* joined = reinterpret_cast<char*>(
      EM_ASM_INT({ return allocateUTF8((Module.lateSounds || []).join('\n')); }));
  std::vector<std::string> files;
  std::istringstream lines(joined);
  for (std::string line; std::getline(lines, line);) files.push_back(line);
  std::free(joined);
  return files;
}

bool PageCoversGame() {
  return EM_ASM_INT({ return Module.pageCoversGame ? 1 : 0; }) != 0;
}

}  // namespace sr
