#include "platform/input/keyboard.h"

#include <gtest/gtest.h>

namespace {

bool Held(int vk) { return GetAsyncKeyState(vk) < 0; }

struct SidedKey {
    const char* name;
    int left;
    int right;
    int generic;
};

constexpr SidedKey kSided[] = {
    {"Shift", VK_LSHIFT, VK_RSHIFT, VK_SHIFT},
    {"Control", VK_LCONTROL, VK_RCONTROL, VK_CONTROL},
    {"Alt", VK_LMENU, VK_RMENU, VK_MENU},
};

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { platform::ReleaseAllKeys(); }
    void TearDown() override { platform::ReleaseAllKeys(); }
};

// Either Shift, Control or Alt holds its generic code, which the game
// reads, until both of them are up; key messages carry the generic code.
TEST_F(Keyboard, EitherSideHoldsTheGenericKeyUntilBothAreUp) {
    for (const SidedKey& k : kSided) {
        platform::SetKeyDown(k.left, true);
        EXPECT_TRUE(Held(k.generic)) << k.name;
        EXPECT_FALSE(Held(k.right)) << k.name;
        for (const SidedKey& other : kSided) {
            if (&other == &k) continue;
            EXPECT_FALSE(Held(other.generic)) << k.name << " holds " << other.name;
        }
        platform::SetKeyDown(k.right, true);
        platform::SetKeyDown(k.left, false);
        EXPECT_TRUE(Held(k.generic)) << k.name << ": the right one still held";
        platform::SetKeyDown(k.right, false);
        EXPECT_FALSE(Held(k.generic)) << k.name;
        EXPECT_EQ(platform::GenericKey(k.left), k.generic) << k.name;
        EXPECT_EQ(platform::GenericKey(k.right), k.generic) << k.name;
    }
    EXPECT_EQ(platform::GenericKey('A'), 'A');
    EXPECT_EQ(platform::GenericKey(VK_SHIFT), VK_SHIFT);
}

}  // namespace
