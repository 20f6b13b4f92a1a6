#pragma once
// The size the game draws every frame at; windows and displays of another
// size show it scaled or letterboxed.
namespace platform {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

}  // namespace platform
