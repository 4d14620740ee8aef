#pragma once

#include <gtest/gtest.h>

#include <filesystem>

namespace Engine {
class Texture;
}

/// Compares a rendered picture with a committed PNG (kept beside the test that renders it):
/// a pixel matches when no channel is off by more than 8 steps of 255, and the picture matches
/// when at most `maxMismatchShare` of its pixels (0.5 % unless given) do not. Pictures of a
/// whole phone screen pass a smaller share, so that a bar a few pixels too long still shows.
/// On a mismatch the actual picture and a difference image (mismatching pixels red) are
/// written to "golden-out" in the working folder (the test's build folder under CTest) and
/// named in the failure.
/// With TARVO_UPDATE_GOLDEN=1 in the environment the actual picture becomes the golden one.
::testing::AssertionResult MatchesGolden(const Engine::Texture& actual,
                                         const std::filesystem::path& golden,
                                         double maxMismatchShare = 0.005);
