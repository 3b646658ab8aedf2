#include "platform/window/page.h"

#include <emscripten.h>

namespace sr {

bool PagePrefersReducedMotion() {
  return EM_ASM_INT({ return matchMedia('(prefers-reduced-motion: reduce)').matches; }) != 0;
}

void AnnounceOnPage(const std::string& sentence) {
  EM_ASM({ if (Module.announce) Module.announce(UTF8ToString($0)); }, sentence.c_str());
}

bool PageCoversGame() {
  return EM_ASM_INT({ return Module.pageCoversGame ? 1 : 0; }) != 0;
}

}  // namespace sr
