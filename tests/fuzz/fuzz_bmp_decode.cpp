// Feeds arbitrary bytes to the BMP reader, the one picture reader the player
// has: any input must decode or refuse cleanly, and a decoded picture holds
// exactly width x height pixels, once: indices or colours, by its depth.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "draw/pictures/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BMPIMAGE bmp;
    std::string why;
    if (!DecodeBmp(data, size, bmp, why)) return 0;
    const std::size_t pixels = static_cast<std::size_t>(bmp.nWidth) * static_cast<std::size_t>(bmp.nHeight);
    const std::size_t kept = bmp.Indexed() ? bmp.indices.size() : bmp.rgb.size();
    const std::size_t other = bmp.Indexed() ? bmp.rgb.size() : bmp.indices.size();
    if (kept != pixels || other != 0) std::abort();
    if (bmp.nWidth > kMaxBmpSide || bmp.nHeight > kMaxBmpSide) std::abort();
    return 0;
}
