/*
 * Polls the keyboard and the joysticks once a frame into a cKeyState, either by the fixed layout
 * or by KeyConfig's bindings, as the configuration's inUse flag selects. Each path rebuilds the
 * direction word, the numpad digit and the button word from scratch. Both read joysticks through
 * presence flags and retry countdowns kept per joystick in the state, so a pad that fails is left
 * alone for a while instead of being asked every frame.
 */
#include "shell/input/input_poll.h"

#include "platform/input/keyboard.h"

namespace {

// A stick axis counts as pushed at or below kAxisLow, or at or above kAxisHigh; values between the
// two count as centred.
constexpr DWORD kAxisLow = 10000;
constexpr DWORD kAxisHigh = 55535;

struct DirectionStep {
    std::uint16_t bit;
    int numpad;
};
// Left, right, up, down: the bit and the step of the numpad digit.
constexpr DirectionStep kDirections[4] = {{1, -1}, {2, +1}, {4, -3}, {8, +3}};

bool KeyHeld(int vk) { return GetAsyncKeyState(vk) < 0; }

// Reads joystick id unless it failed lately; a failure waits 2 x interval
// polls before the next try.
bool ReadCountedJoystick(cKeyState& s, int id, int interval, platform::JoystickReading& reading) {
    auto i = static_cast<std::size_t>(id);
    // Only a joystick marked absent counts down, and a present one is read on every call. Example:
    // with interval 60 a failure sets the retry to 120, so the next 120 calls return false without
    // reading.
    if (s.m_bJoyPresent[i] == 0 && s.m_nJoyRetry[i] > 0) {
        --s.m_nJoyRetry[i];
        return false;
    }
    if (!platform::ReadJoystick(id, reading)) {
        s.m_bJoyPresent[i] = 0;
        s.m_nJoyRetry[i] = 2 * interval;
        return false;
    }
    s.m_bJoyPresent[i] = 1;
    return true;
}

// The numpad digit starts at 5. Left and right add -1 and +1, up and down -3 and +3. So up-left
// gives 5 - 1 - 3 = 1, and two opposite keys cancel back to 5.
void AddDirection(cKeyState& s, int index) {
    s.m_wDirection |= kDirections[index].bit;
    s.m_nNumpad += kDirections[index].numpad;
}

}  // namespace

int JoyAxisCode(const platform::JoystickReading& r, int code) {
    switch (code) {
        case kJoyAxisLeft: return r.x <= kAxisLow ? 1 : 0;
        case kJoyAxisRight: return r.x >= kAxisHigh ? 1 : 0;
        case kJoyAxisUp: return r.y <= kAxisLow ? 1 : 0;
        case kJoyAxisDown: return r.y >= kAxisHigh ? 1 : 0;
        default: return 0;
    }
}

int PollDefaultKeys(cKeyState& s, int joystick, int flags, int interval) {
    if (KeyConfig.inUse != 0) return 0;
    bool seenDirection = false;
    bool seenButton = false;
    platform::JoystickReading r;
    // The joystick is read, and its countdown runs, whenever the id is in range, even when
    // kPollJoystick is clear; the flag only decides whether the reading is used.
    if (joystick >= 0 && joystick < platform::kJoystickCount && ReadCountedJoystick(s, joystick, interval, r) &&
        (flags & kPollJoystick)) {
        s.m_nNumpad = 5;
        s.m_wDirection = 0;
        // Left is tested before right and up before down, so each axis adds at most one direction.
        if (r.x <= kAxisLow) AddDirection(s, 0);
        else if (r.x >= kAxisHigh) AddDirection(s, 1);
        if (r.y <= kAxisLow) AddDirection(s, 2);
        else if (r.y >= kAxisHigh) AddDirection(s, 3);
        // This is true only when the stick moved the digit off 5; it decides whether the arrow
        // keys are read this frame.
        seenDirection = s.m_nNumpad != 5;
        s.m_wButtons = 0;
        int bit = 0;
        // Button bit n is set when the reading's buttons share a bit with m_wJoyMask[n].
        for (std::uint16_t mask : s.m_wJoyMask) {
            if (r.buttons & mask) s.m_wButtons |= static_cast<std::uint16_t>(1u << bit);
            ++bit;
        }
        seenButton = s.m_wButtons != 0;
    }
    // Without kPollKeyboard the joystick result stands; when the joystick was not read, the words
    // keep their previous values.
    if (!(flags & kPollKeyboard)) return 1;
    if (!seenDirection) {
        s.m_nNumpad = 5;
        s.m_wDirection = 0;
        static constexpr int kArrows[4] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
        for (int i = 0; i < 4; ++i) {
            if (KeyHeld(kArrows[i])) AddDirection(s, i);
        }
    }
    if (!seenButton) {
        s.m_wButtons = 0;
        static constexpr int kLetters[8] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
        for (int i = 0; i < 8; ++i) {
            if (KeyHeld(kLetters[i])) s.m_wButtons |= static_cast<std::uint16_t>(1u << i);
        }
    }
    return 1;
}

int PollConfiguredKeys(cKeyState& s, int, int interval) {
    if (KeyConfig.inUse == 0) return 0;
    // Each configured joystick is read once, up front, so every binding on the same device sees
    // the same reading.
    std::array<platform::JoystickReading, platform::kJoystickCount> readings{};
    std::array<bool, platform::kJoystickCount> read{};
    for (int id = 0; id < KeyConfig.joystickCount && id < platform::kJoystickCount; ++id) {
        auto i = static_cast<std::size_t>(id);
        read[i] = ReadCountedJoystick(s, id, interval, readings[i]);
    }
    auto held = [&](const KeyBinding& b) {
        if (b.device == kKeyboardDevice) return KeyHeld(b.code);
        // A binding's device is either kKeyboardDevice or a joystick id; any other value counts as
        // not held, and so does a joystick that was not read.
        if (b.device < 0 || b.device >= platform::kJoystickCount) return false;
        auto i = static_cast<std::size_t>(b.device);
        return read[i] && (JoyAxisCode(readings[i], b.code) == 1 || (readings[i].buttons & b.code) != 0);
    };
    s.m_nNumpad = 5;
    s.m_wDirection = 0;
    s.m_wButtons = 0;
    int index = 0;
    // Bindings 0 to 3 are left, right, up and down in kDirections order. Binding 4 onward sets
    // button bit index - 4. Only the first bindingCount bindings are looked at.
    for (const KeyBinding& b : KeyConfig.bindings) {
        if (index >= KeyConfig.bindingCount) break;
        if (held(b)) {
            if (index < 4) AddDirection(s, index);
            else s.m_wButtons |= static_cast<std::uint16_t>(1u << (index - 4));
        }
        ++index;
    }
    return 1;
}
