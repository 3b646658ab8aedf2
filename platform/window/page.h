#pragma once

#include <string>
#include <vector>

namespace sr {

// What the web page around the game offers it (cmake/web/index.html); browser build only.

// The browser's "prefers-reduced-motion: reduce".
bool PagePrefersReducedMotion();
// Read out politely by screen readers, through the page's live region.
void AnnounceOnPage(const std::string& sentence);
// The page hides the game (a phone turned sideways): the game waits as while hidden.
bool PageCoversGame();
// Sound files the page writes once the game shows, to keep the first download small.
std::vector<std::string> PageLateSounds();

}  // namespace sr
