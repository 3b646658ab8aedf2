/*
 * Parses the command line and runs the session, returning 0 after help or version and 2 on a
 * refusal.
 */
#include <cstdio>

#include "app/launch_options.h"
#include "app/session.h"

int main(int argc, char** argv) {
  std::string error;
  bool exitNow = false;
  const auto options = sr::ParseCommandLine(argc, argv, error, exitNow);
  if (exitNow) return 0;
  if (!options) {
    std::fprintf(stderr, "stackrun: %s\n", error.c_str());
    return 2;
  }
  return sr::RunSession(*options);
}
