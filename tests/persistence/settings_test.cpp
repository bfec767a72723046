// Tests of the settings' built-in values, which the game uses whenever the options file
// cannot be read.
#include "persistence/settings.h"

#include <gtest/gtest.h>

namespace rubello {
namespace {

TEST(Settings, HoldTheirBuiltInValuesBeforeTheOptionsAreRead) {
    EXPECT_TRUE(SoundOn);
    EXPECT_EQ(SoundVolume, -1);
    EXPECT_TRUE(MusicOn);
    EXPECT_EQ(MusicVolume, -1);
    EXPECT_EQ(Level, 0);
    EXPECT_TRUE(Animate);
    EXPECT_TRUE(AutoSave);
    EXPECT_EQ(FastSpeed, 2);
    EXPECT_TRUE(DirectSound);
    EXPECT_EQ(GameNumber, 0);
    EXPECT_EQ(GameType, 0);
    EXPECT_FALSE(FullScreen);
    EXPECT_EQ(Skins, (std::array<int, SkinsSize>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(NewGameNeeded, (std::array<int, NewGameNeededSize>{1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(TickPeriods[static_cast<size_t>(FastSpeed)], 10);
}

}  // namespace
}  // namespace rubello
