/*
 * Tests ReadKeyConfig, which loads a binary key configuration into a cKeyConfig. A file whose
 * counts or devices fall outside the accepted ranges is refused with a report line naming it, and
 * the record is left alone. A short file fills only the fields it holds, and a missing file
 * returns 0. Image builds the file bytes, and DefaultKeyConfig's fixed layout is checked last.
 */
#include "shell/input/key_config.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_env.h"

namespace {

// Four bytes, lowest first: 12 gives 0C 00 00 00, and -1, taken as unsigned, gives four FF bytes.
std::string Int32(int v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((unsigned(v) >> (8 * i)) & 0xFF);
    return s;
}

// A configuration image: every binding on the keyboard with code 65 + k
// unless changed, counts and the in-use flag as given.
std::string Image(int bindingCount, int joystickCount, int inUse, int changedBinding = -1, int device = 8,
                  int code = 0) {
    // Each binding takes eight bytes: a four-byte device, a two-byte code and two zero bytes. The
    // three counts follow, so the twelve bindings the defaults show make 96 + 12 = 108 bytes.
    std::string s;
    for (int k = 0; k < kKeyBindingCount; ++k) {
        bool changed = k == changedBinding;
        s += Int32(changed ? device : 8);
        int c = changed ? code : 65 + k;
        s += static_cast<char>(c & 0xFF);
        s += static_cast<char>((c >> 8) & 0xFF);
        s += std::string(2, '\0');
    }
    return s + Int32(bindingCount) + Int32(joystickCount) + Int32(inUse);
}

// bytes is the whole file image and result the return ReadKeyConfig should give.
struct ConfigCase {
    const char* name;
    std::string bytes;
    int result;
};

void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class KeyConfigFile : public ::testing::TestWithParam<ConfigCase> {};

}  // namespace

TEST_P(KeyConfigFile, IsTakenOnlyWhenItsCountsAndDevicesAreSound) {
    const ConfigCase& c = GetParam();
    TestEnv env;
    env.Dir().WriteHostFile("KeyConfig.dat", c.bytes);
    cKeyConfig config;
    DefaultKeyConfig(config);
    EXPECT_EQ(ReadKeyConfig("KeyConfig.dat", config), c.result);
    // On success, binding 1 holds 66 (65 + 1) from the image. On failure, binding 0 still holds
    // its default code and not the image's 65.
    if (c.result == 1) {
        EXPECT_EQ(config.bindings[1].code, 66);
        return;
    }
    EXPECT_NE(env.Report().find("KeyConfig.dat"), std::string::npos) << "a report line names the file";
    cKeyConfig defaults;
    DefaultKeyConfig(defaults);
    EXPECT_EQ(config.bindings[0].code, defaults.bindings[0].code) << "the record is left alone";
}

// Binding counts 4 and 12 pass while 3 and 13 are refused. Joystick counts 0 and 8 pass while 9
// and -1 are refused. Devices 7 and 8 pass while 9 and -1 are refused.
INSTANTIATE_TEST_SUITE_P(Cases, KeyConfigFile,
                         ::testing::Values(ConfigCase{"Valid", Image(12, 1, 1), 1},
                                           ConfigCase{"FourBindings", Image(4, 8, 1), 1},
                                           ConfigCase{"JoystickDevice", Image(12, 0, 1, 5, 7, 3), 1},
                                           ConfigCase{"ThreeBindings", Image(3, 1, 1), 0},
                                           ConfigCase{"ThirteenBindings", Image(13, 1, 1), 0},
                                           ConfigCase{"NineJoysticks", Image(12, 9, 1), 0},
                                           ConfigCase{"NegativeJoysticks", Image(12, -1, 1), 0},
                                           ConfigCase{"DeviceNine", Image(12, 1, 1, 11, 9, 1), 0},
                                           ConfigCase{"NegativeDevice", Image(12, 1, 1, 0, -1, 1), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyConfig, AMissingFileIsZeroAndAShortFileChangesOnlyWhatItHolds) {
    TestEnv env;
    cKeyConfig config;
    DefaultKeyConfig(config);
    EXPECT_EQ(ReadKeyConfig("user_data\\KeyConfig.dat", config), 0);
    // The bindings of a complete file, without the last field (in use).
    env.Dir().WriteHostFile("KeyConfig.dat", Image(12, 2, 1).substr(0, 104));
    EXPECT_EQ(ReadKeyConfig("KeyConfig.dat", config), 1);
    EXPECT_EQ(config.bindings[0].code, 65);
    EXPECT_EQ(config.joystickCount, 2);
    EXPECT_EQ(config.inUse, 0) << "kept from before";
}

// The report line names a damaged file as people are shown paths.
TEST(KeyConfig, ADamagedFileIsNamedWithSlashes) {
    TestEnv env;
    env.Dir().WriteHostFile("user_data/KeyConfig.dat", Image(3, 1, 1));
    cKeyConfig config;
    // The path is given with a backslash, and the report writes it with a slash.
    EXPECT_EQ(ReadKeyConfig("user_data\\KeyConfig.dat", config), 0);
    EXPECT_NE(env.Report().find("user_data/KeyConfig.dat が壊れています"), std::string::npos) << env.Report();
}

TEST(KeyConfig, DefaultsAreTheArrowsAndZXCVASDFInTheFixedLayout) {
    cKeyConfig config;
    DefaultKeyConfig(config);
    // 37 to 40 are the Windows virtual-key codes for left, up, right and down; here they are
    // ordered left, right, up, down.
    const int codes[] = {37, 39, 38, 40, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
    int k = 0;
    for (const KeyBinding& b : config.bindings) {
        EXPECT_EQ(b.device, 8);
        EXPECT_EQ(b.code, codes[k++]);
    }
    EXPECT_EQ(config.bindingCount, 12);
    EXPECT_EQ(config.joystickCount, 1);
    EXPECT_EQ(config.inUse, 0);
}
