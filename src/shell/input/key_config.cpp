/*
 * Holds the global key configuration and loads it from a little-endian binary record. The current
 * configuration is first turned into a byte image, the file's bytes are read over its start, and
 * the image is decoded back and checked. Only a record that passes the check replaces the
 * configuration. DefaultKeyConfig gives the keyboard layout that the fixed poll also uses.
 */
#include "shell/input/key_config.h"

#include <cstring>
#include <vector>

#include "foundation/file_reading.h"
#include "foundation/paths.h"
#include "foundation/report.h"

cKeyConfig KeyConfig;

namespace {

// Little-endian: p[0] is the lowest byte.
std::int32_t ReadInt32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                     std::uint32_t(p[3]) << 24);
}

// The record's memory image, so that a short file overwrites exactly the
// bytes it holds.
std::array<std::uint8_t, kKeyConfigBytes> Image(const cKeyConfig& c) {
    std::array<std::uint8_t, kKeyConfigBytes> image{};
    auto put32 = [&](std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) image[at + i] = static_cast<std::uint8_t>(std::uint32_t(v) >> (8 * i));
    };
    // Each binding takes 8 bytes: a 32-bit device, then a 16-bit code, with bytes 6 and 7 left
    // zero. Twelve bindings fill bytes 0 to 95, and the three counts follow at 96, 100 and 104.
    std::size_t at = 0;
    for (const KeyBinding& b : c.bindings) {
        put32(at, b.device);
        image[at + 4] = static_cast<std::uint8_t>(b.code);
        image[at + 5] = static_cast<std::uint8_t>(b.code >> 8);
        at += 8;
    }
    put32(96, c.bindingCount);
    put32(100, c.joystickCount);
    put32(104, c.inUse);
    return image;
}

cKeyConfig FromImage(const std::array<std::uint8_t, kKeyConfigBytes>& image) {
    cKeyConfig c;
    std::size_t at = 0;
    for (KeyBinding& b : c.bindings) {
        b.device = ReadInt32(&image[at]);
        b.code = static_cast<std::uint16_t>(image[at + 4] | image[at + 5] << 8);
        at += 8;
    }
    c.bindingCount = ReadInt32(&image[96]);
    c.joystickCount = ReadInt32(&image[100]);
    c.inUse = ReadInt32(&image[104]);
    return c;
}

bool Valid(const cKeyConfig& c) {
    // At least four bindings are required, so the four directions always have one.
    if (c.bindingCount < 4 || c.bindingCount > kKeyBindingCount) return false;
    if (c.joystickCount < 0 || c.joystickCount > 8) return false;
    for (const KeyBinding& b : c.bindings) {
        // Devices from 0 up to kKeyboardDevice inclusive are accepted; any other value rejects the
        // whole record.
        if (b.device < 0 || b.device > kKeyboardDevice) return false;
    }
    return true;
}

}  // namespace

void DefaultKeyConfig(cKeyConfig& config) {
    // 37 to 40 are the virtual-key codes VK_LEFT, VK_UP, VK_RIGHT and VK_DOWN. They are listed as
    // left, right, up, down to match the direction order of the bindings.
    static constexpr std::uint16_t kCodes[kKeyBindingCount] = {37, 39, 38, 40, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
    int i = 0;
    for (KeyBinding& b : config.bindings) b = KeyBinding{kKeyboardDevice, kCodes[i++]};
    config.bindingCount = kKeyBindingCount;
    config.joystickCount = 1;
    config.inUse = 0;
}

int ReadKeyConfig(const std::string& path, cKeyConfig& config) {
    auto file = OpenGameFile(path);
    // When the file cannot be opened, the result is 0 and config is left untouched.
    if (!file) return 0;
    auto image = Image(config);
    file->Read(image.data(), image.size());
    file->Close();
    cKeyConfig read = FromImage(image);
    // A record that fails the check leaves config as it was and logs the file's shown path.
    if (!Valid(read)) {
        LogPrintf("%s が壊れています：標準のキー設定を使います", ShownPath(path).c_str());
        return 0;
    }
    config = read;
    return 1;
}
