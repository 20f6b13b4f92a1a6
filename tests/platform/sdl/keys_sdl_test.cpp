#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_backend.h"

namespace {

struct KeyCase {
    const char* name;
    int key;
    int scancode;
    int vk;
};

// The codes are written as numbers: they are the host's, not ours to
// choose.
constexpr KeyCase kKeys[] = {
    {"Z", SDLK_z, SDL_SCANCODE_Z, 'Z'},
    {"5", SDLK_5, SDL_SCANCODE_5, '5'},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, 0x7B},
    {"F13", SDLK_F13, SDL_SCANCODE_F13, 0x7C},
    {"F24", SDLK_F24, SDL_SCANCODE_F24, 0x87},
    {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
    {"NumpadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0x08},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
    {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 0x2D},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0x24},
    {"End", SDLK_END, SDL_SCANCODE_END, 0x23},
    {"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
    {"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22},
    {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0x13},
    {"CapsLock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0x14},
    {"NumLock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {"ScrollLock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 0x91},
    {"PrintScreen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 0x2C},
    {"LeftShift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0xA0},
    {"RightShift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0xA1},
    {"LeftControl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0xA2},
    {"RightControl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0xA3},
    {"LeftAlt", SDLK_LALT, SDL_SCANCODE_LALT, 0xA4},
    {"RightAlt", SDLK_RALT, SDL_SCANCODE_RALT, 0xA5},
    {"LeftWindows", SDLK_LGUI, SDL_SCANCODE_LGUI, 0x5B},
    {"RightWindows", SDLK_RGUI, SDL_SCANCODE_RGUI, 0x5C},
    {"Menu", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0x5D},
    {"Numpad0", SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
    {"Numpad9", SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
    {"NumpadMultiply", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {"NumpadPlus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0x6B},
    {"NumpadComma", SDLK_KP_COMMA, SDL_SCANCODE_KP_COMMA, 0x6C},
    {"NumpadMinus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 0x6D},
    {"NumpadDecimal", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0x6E},
    {"NumpadDivide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0x6F},
    // The punctuation of a US keyboard.
    {"Semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0xBA},
    {"Equals", SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0xBB},
    {"Comma", SDLK_COMMA, SDL_SCANCODE_COMMA, 0xBC},
    {"Minus", SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
    {"Period", SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE},
    {"Slash", SDLK_SLASH, SDL_SCANCODE_SLASH, 0xBF},
    {"Backquote", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 0xC0},
    {"LeftBracket", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {"Backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0xDC},
    {"RightBracket", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 0xDD},
    {"Quote", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0xDE},
    // The extra key of a 102-key keyboard; the Japanese keyboard's keys,
    // whose two backslashes part by their place; the input-mode keys of the
    // Japanese and Korean keyboards.
    {"IsoLess", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
    {"JapaneseBackslashRo", SDLK_BACKSLASH, SDL_SCANCODE_INTERNATIONAL1, 0xE2},
    {"JapaneseYen", SDLK_BACKSLASH, SDL_SCANCODE_INTERNATIONAL3, 0xDC},
    {"JapaneseConvert", SDLK_UNKNOWN, SDL_SCANCODE_INTERNATIONAL4, 0x1C},
    {"JapaneseNonConvert", SDLK_UNKNOWN, SDL_SCANCODE_INTERNATIONAL5, 0x1D},
    {"JapaneseKatakanaHiragana", SDLK_UNKNOWN, SDL_SCANCODE_INTERNATIONAL2, 0xF2},
    {"JapaneseHankakuZenkaku", SDLK_UNKNOWN, SDL_SCANCODE_LANG5, 0xF3},
    {"KoreanHangul", SDLK_UNKNOWN, SDL_SCANCODE_LANG1, 0x15},
    {"KoreanHanja", SDLK_UNKNOWN, SDL_SCANCODE_LANG2, 0x19},
    {"JapaneseColon", SDLK_COLON, SDL_SCANCODE_APOSTROPHE, 0xBA},
    {"JapaneseAt", SDLK_AT, SDL_SCANCODE_LEFTBRACKET, 0xC0},
    {"JapaneseCaret", SDLK_CARET, SDL_SCANCODE_EQUALS, 0xDE},
    // Other layouts: the letter the layout puts on the key decides, and a
    // character of none of these keys falls back to the key's place.
    {"FrenchA", SDLK_a, SDL_SCANCODE_Q, 'A'},
    {"FrenchComma", SDLK_COMMA, SDL_SCANCODE_M, 0xBC},
    {"FrenchAmpersand", SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
    {"FrenchAGrave", 0xE0, SDL_SCANCODE_0, '0'},
    {"RussianShortI", 0x439, SDL_SCANCODE_Q, 'Q'},
    {"GermanUUmlaut", 0xFC, SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {"VolumeUp", SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0},
};

// Every key of a PC keyboard that has a virtual-key code gets its
// standard one, whatever the layout puts on it.
TEST(SdlKeys, EveryKeyOfAPcKeyboardHasItsVirtualKeyCode) {
    for (const KeyCase& c : kKeys) { EXPECT_EQ(platform::VirtualKeyFromSdl(c.key, c.scancode), c.vk) << c.name; }
}

}  // namespace
