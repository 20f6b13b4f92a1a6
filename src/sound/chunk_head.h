#pragma once
// The sound files, wave and standard MIDI alike, are built of chunks, each
// opened by a four-byte name and a four-byte length.
#include <cstddef>

constexpr std::size_t kChunkHead = 8;
