// The heart sprite: copies sharing pixels, the appear animation, gliding and painting designs.
#include <gtest/gtest.h>

#include "board_view/ABall.h"
#include "board_view/sprite_fixture.h"
#include "engine/OEngine.h"

namespace rubello {
namespace {

using testkit::TestWindow;

struct Hearts : ::testing::Test {
    void SetUp() override { testkit::FillSpriteTables(); }
    void TearDown() override { testkit::ClearSpriteTables(); }
};

// Setting the prototype's motion before the copy shows that the copy takes motion from the
// prototype rather than from a default. Comparing the `data` pointers shows that the frames share
// one pixel buffer with the prototype instead of holding their own.
TEST_F(Hearts, CopyTakesColourAndMotionAndSharesPixels) {
    heartPrototypes[3]->motion = HeartMotion::Arrived;
    ABall heart(heartPrototypes[3].get());
    EXPECT_EQ(heart.colour, 3);
    EXPECT_EQ(heart.motion, HeartMotion::Arrived);
    EXPECT_EQ(heart.frames[9]->data, heartPrototypes[3]->frames[9]->data);
    // A heart built with no prototype starts with colour 0 and the Placed motion.
    ABall empty;
    EXPECT_EQ(empty.colour, 0);
    EXPECT_EQ(empty.motion, HeartMotion::Placed);
}

TEST_F(Hearts, AppearAnimationRunsFromFrameTwoAndRestsOnNine) {
    TestWindow window;
    OEngine scene(&window, 0, 0, 800, 600);
    scene.drawMode = 0;
    ABall* heart = scene.AddClip(std::make_unique<ABall>(heartPrototypes[0].get()));
    // Starting hidden and stopped shows that PlayAppear itself makes the heart visible and
    // restarts it.
    heart->visible = false;
    heart->stopped = true;
    PlayAppear(*heart);
    EXPECT_EQ(heart->currentFrame, 2);
    EXPECT_EQ(heart->frameDelay, 20);
    EXPECT_TRUE(heart->visible);
    EXPECT_FALSE(heart->stopped);
    EXPECT_EQ(heart->motion, HeartMotion::Placed);
    // Twenty ticks of 20 give far more time than the seven steps from frame 2 to frame 9 need at a
    // delay of 20 each. The heart must then rest stopped on 9 rather than wrap round and play
    // again.
    for (int t = 0; t < 20; ++t) scene.Tick(20);
    EXPECT_EQ(heart->currentFrame, 9);
    EXPECT_TRUE(heart->stopped);
}

TEST_F(Hearts, GlideQueuesWaypointsAndArrives) {
    TestWindow window(10);
    OEngine scene(&window, 0, 0, 800, 600);
    scene.drawMode = 0;
    ABall* heart = scene.AddClip(std::make_unique<ABall>(heartPrototypes[0].get()));
    // From (13, 45) the first waypoint goes straight up 32 to y = 13 and the second goes 32 right
    // to x = 45, so each leg moves along one axis only.
    heart->x = 13;
    heart->y = 45;
    GlideTo(*heart, 13, 13, 7.0);
    GlideTo(*heart, 45, 13, 7.0);
    EXPECT_EQ(heart->motion, HeartMotion::Moving);
    // A second GlideTo adds to the queue rather than replacing the first waypoint.
    ASSERT_EQ(heart->path.size(), 2u);
    const PointSpeed& second = heart->path.back();
    EXPECT_EQ(second.x, 45);
    EXPECT_EQ(second.reserved, 0.0);
    EXPECT_EQ(second.speed, 7.0);
    // Five ticks finish the first leg only, so the heart is still Moving. It becomes Arrived only
    // once the queue is empty after the next five ticks.
    for (int t = 0; t < 5; ++t) scene.Tick(10);
    EXPECT_EQ(heart->y, 13);
    EXPECT_EQ(heart->motion, HeartMotion::Moving) << "one waypoint still queued";
    for (int t = 0; t < 5; ++t) scene.Tick(10);
    EXPECT_EQ(heart->x, 45);
    EXPECT_EQ(heart->motion, HeartMotion::Arrived);
}

TEST_F(Hearts, PaintingADesignChangesEveryHeartOfThatColourButNotItsWhite) {
    ABall first(heartPrototypes[2].get());
    ABall second(heartPrototypes[2].get());
    ABall other(heartPrototypes[4].get());
    // Only `first` is painted, yet `second` and the prototype of colour 2 change too, because all
    // three share one set of frames.
    PaintHeartDesign(first, 7);
    for (int f : {0, 5, 9}) {
        // Points (11, 11) and (12, 13) take the design's colour, while (0, 0) and (14, 11) keep
        // each frame's own value. Those two are points where the design is white, and white is the
        // design's colour key.
        EXPECT_EQ(second.frames[f]->GetPixel(11, 11), 0x0000FF + 7) << f;
        EXPECT_EQ(heartPrototypes[2]->frames[f]->GetPixel(12, 13), 0x0000FF + 7);
        EXPECT_EQ(second.frames[f]->GetPixel(0, 0), 0x300000 + f) << "white leaves the heart as it was";
        EXPECT_EQ(second.frames[f]->GetPixel(14, 11), 0x300000 + f);
    }
    // A heart of another colour has its own frames, so painting colour 2 leaves it as it was.
    EXPECT_EQ(other.frames[0]->GetPixel(11, 11), 0x500000);
    EXPECT_EQ(heartDesigns[7]->frames[3]->colourKey, 0xFFFFFF);
    PaintHeartDesign(other, 12);  // no such design: nothing happens
    EXPECT_EQ(other.frames[0]->GetPixel(11, 11), 0x500000);
}

}  // namespace
}  // namespace rubello
