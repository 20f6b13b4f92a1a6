// The virtual-key codes of the keys SDL reports.
#include <SDL.h>

#include <cstddef>
#include <utility>

#include "platform/sdl/sdl_backend.h"
#include "platform/win_types.h"

namespace {

using KeyPair = std::pair<int, int>;

template <std::size_t N>
int Lookup(const KeyPair (&table)[N], int code) {
    for (const auto& [from, vk] : table) {
        if (from == code) return vk;
    }
    return 0;
}

// Keys that Windows names by their place while their character differs
// from layout to layout (two of them type a backslash on a Japanese one),
// and the input-mode keys of Japanese and Korean keyboards, which type none.
constexpr KeyPair kPlacedKeys[] = {
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_INTERNATIONAL1, VK_OEM_102},
    {SDL_SCANCODE_INTERNATIONAL3, VK_OEM_5},
    {SDL_SCANCODE_INTERNATIONAL4, VK_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, VK_NONCONVERT},
    {SDL_SCANCODE_INTERNATIONAL2, VK_OEM_COPY},
    {SDL_SCANCODE_LANG1, VK_KANA},
    {SDL_SCANCODE_LANG2, VK_KANJI},
    {SDL_SCANCODE_LANG3, VK_OEM_FINISH},
    {SDL_SCANCODE_LANG4, VK_OEM_COPY},
    {SDL_SCANCODE_LANG5, VK_OEM_AUTO},
};

// The keys by what they are, and the punctuation by the character the
// layout puts on the key (a Japanese layout has ':', '@' and '^' there).
constexpr KeyPair kNamedKeys[] = {
    {SDLK_LEFT, VK_LEFT},         {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},       {SDLK_DOWN, VK_DOWN},
    {SDLK_RETURN, VK_RETURN},     {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},     {SDLK_SPACE, VK_SPACE},
    {SDLK_BACKSPACE, VK_BACK},    {SDLK_TAB, VK_TAB},
    {SDLK_LSHIFT, VK_LSHIFT},     {SDLK_RSHIFT, VK_RSHIFT},
    {SDLK_LCTRL, VK_LCONTROL},    {SDLK_RCTRL, VK_RCONTROL},
    {SDLK_LALT, VK_LMENU},        {SDLK_RALT, VK_RMENU},
    {SDLK_LGUI, VK_LWIN},         {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},  {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},  {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL}, {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},     {SDLK_DELETE, VK_DELETE},
    {SDLK_HOME, VK_HOME},         {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},      {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_KP_0, VK_NUMPAD0},      {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},       {SDLK_KP_COMMA, VK_SEPARATOR},
    {SDLK_KP_MINUS, VK_SUBTRACT}, {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},  {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_COLON, VK_OEM_1},       {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_PLUS, VK_OEM_PLUS},     {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},   {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},       {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_AT, VK_OEM_3},          {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},   {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},       {SDLK_CARET, VK_OEM_7},
};

// A key whose character is none of the above (a letter of another script,
// an accented one) gets the code of its place on a US keyboard.
constexpr KeyPair kUsPlaces[] = {
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1}, {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS}, {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},  {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},     {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},  {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5}, {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6}, {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
};

}  // namespace

namespace platform {

int VirtualKeyFromSdl(int key, int scancode) {
    if (int placed = Lookup(kPlacedKeys, scancode)) return placed;
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F24) return VK_F1 + 12 + (key - SDLK_F13);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    if (int named = Lookup(kNamedKeys, key)) return named;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // The digit row runs 1 to 9, then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    return Lookup(kUsPlaces, scancode);
}

}  // namespace platform
