/*
 * Runs a single 0.016 s engine frame without any scene or setup.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

TEST(EngineSmoke, FrameRuns) { zoomix::Engine::Frame(0.016f); }
