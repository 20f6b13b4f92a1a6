#pragma once
// The keyboard snapshot: the window thread's event pump records which keys
// are held, by virtual-key code; any thread may query it.
#include <cstdint>

#include "platform/win_types.h"

// Contract: bit 15 set (a negative value) while key vk (0-255) is held, 0
// otherwise and for codes out of range.
std::int16_t GetAsyncKeyState(int vk);

namespace platform {

// Contract: records key vk as held or released (backends, scripted input).
// Codes out of 0-255 are ignored. A left or right Shift, Control or Alt
// (VK_LSHIFT to VK_RMENU) also holds the generic VK_SHIFT, VK_CONTROL or
// VK_MENU while either of its two keys is held.
void SetKeyDown(int vk, bool down);

// Contract: the code a key message carries for vk: VK_SHIFT, VK_CONTROL or
// VK_MENU for a left or right one of them, vk itself otherwise.
int GenericKey(int vk);

// Contract: releases every key (focus lost, tests).
void ReleaseAllKeys();

// Contract: key vk (0-255), held now, reads as up (GetAsyncKeyState) until
// it is released: a press that answered a dialog is no press of the game's.
// Nothing for a key that is not held or a code out of range. For a left or
// right Shift, Control or Alt give the generic code the messages carry.
void IgnoreUntilReleased(int vk);

}  // namespace platform
