#include "game/bots/ContactSpan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::OrientedShape2D;
using Engine::Vector2;
using Tarvo::ContactWhileMoving;

// A laser bar as the line templates have it: 0.22 thick along its travel, 5 across.
OrientedShape2D Bar(Vector2 centre) {
    return {centre, {0.11f, 0}, {0, 2.5f}, 0};
}

TEST(ContactSpanTest, GivesWhenAMovingShapeTouchesACircle) {
    const struct {
        const char* what;
        OrientedShape2D shape;
        Vector2 velocity;
        Vector2 circle;
        float radius;
        float begin, end;
    } cases[] = {
        // The bar's face reaches the ball's edge after (10 - 0.11 - 0.4) / 2 s.
        {"head on", Bar({10, 0}), {-2, 0}, {0, 0}, 0.4f, 4.745f, 5.255f},
        {"off centre, within the bar's length",
         Bar({10, 0}),
         {-2, 0},
         {0, 2},
         0.4f,
         4.745f,
         5.255f},
        // Beyond the bar's end, the circle meets only its corner: a shorter touch.
        {"at the corner",
         Bar({10, 0}),
         {-2, 0},
         {0, 2.8f},
         0.4f,
         5 - (0.11f + std::sqrt(0.16f - 0.09f)) / 2,
         5 + (0.11f + std::sqrt(0.16f - 0.09f)) / 2},
        {"already overlapping and standing still",
         Bar({0.2f, 0}),
         {0, 0},
         {0, 0},
         0.4f,
         -INFINITY,
         INFINITY},
        // Launched at 90 degrees: its axes turned with it.
        {"turned", {{0, 10}, {0, 0.11f}, {-2.5f, 0}, 0}, {0, -2}, {1, 0}, 0.4f, 4.745f, 5.255f},
        {"a circle shape (radius only)", {{6, 0}, {0, 0}, {0, 0}, 1}, {-1, 0}, {0, 0}, 1, 4, 8},
        {"a capsule (one axis and a radius)",
         {{0, 6}, {1, 0}, {0, 0}, 0.5f},
         {0, -1},
         {0, 0},
         0.5f,
         5,
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto span = ContactWhileMoving(c.shape, c.velocity, c.circle, c.radius);
        ASSERT_TRUE(span.has_value());
        // Infinite ends compare equal; finite ones within rounding.
        EXPECT_TRUE(span->begin == c.begin || std::abs(span->begin - c.begin) < 1e-4f)
            << span->begin;
        EXPECT_TRUE(span->end == c.end || std::abs(span->end - c.end) < 1e-4f) << span->end;
    }
}

TEST(ContactSpanTest, NoneWhenTheyNeverTouch) {
    // Beyond the bar's end by more than the radius; standing still apart.
    EXPECT_FALSE(ContactWhileMoving(Bar({10, 0}), {-2, 0}, {0, 3}, 0.4f));
    EXPECT_FALSE(ContactWhileMoving(Bar({10, 0}), {0, 0}, {0, 0}, 0.4f));
}

TEST(ContactSpanTest, AShapeMovingAwayTouchedOnlyInThePast) {
    const auto span = ContactWhileMoving(Bar({10, 0}), {2, 0}, {0, 0}, 0.4f);
    ASSERT_TRUE(span.has_value());
    EXPECT_LT(span->end, 0);
}

}  // namespace
