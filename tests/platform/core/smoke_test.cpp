/*
 * Builds a world, runs a single frame and checks nothing further.
 */
#include <gtest/gtest.h>
#include "platform/core/world.h"
TEST(Smoke, Builds) { sr::World w; w.Frame(16'666'667); }
