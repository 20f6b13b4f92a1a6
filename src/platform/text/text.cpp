#include "platform/text/text.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace {

// iconv descriptors keep shift state, so each conversion resets and uses its
// own descriptor under a lock (conversions are rare: edges only).
std::string Convert(const char* to, const char* from, std::string_view in, const char* bad) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) { return std::string(in); }
    std::string out;
    out.reserve(in.size() * 2 + 4);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[512];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) { continue; }
            // EILSEQ or EINVAL: skip one byte and mark it.
            out += bad;
            ++src;
            --srcLeft;
        }
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    iconv_close(cd);
    return out;
}

// A whole text converted, or nothing: false at the first byte the
// conversion cannot take.
bool ConvertExactly(const char* to, const char* from, std::string_view in, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.clear();
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[512];
    bool ok = true;
    while (ok && srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
        ok = r != static_cast<size_t>(-1) || errno == E2BIG;
    }
    iconv_close(cd);
    return ok;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s) {
        if (c >= 0x80) return false;
    }
    return true;
}

// The kit form of host text when every character has a CP932 form that
// converts back to the same character (U+00A5 would become 0x5C, a
// separator); false otherwise.
bool Cp932RoundTrip(std::string_view utf8, std::string& sjis) {
    std::string back;
    return ConvertExactly("CP932", "UTF-8", utf8, sjis) && ConvertExactly("UTF-8", "CP932", sjis, back) && back == utf8;
}

constexpr unsigned char kHostByteMark = 0xFF;
constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void AppendHostByte(std::string& out, unsigned char b) {
    out += static_cast<char>(kHostByteMark);
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0x0F];
}

// Only bytes that no kit text could carry as themselves are ever marked: a
// mark that would give a separator, a dot or any other ASCII byte is read
// as the plain bytes it is.
bool MarkedByteAllowed(int b) { return b >= 0x80 || b == '\\'; }

// The host byte a mark at kit[at] stands for, or -1 when none stands there.
int MarkedHostByte(std::string_view kit, std::size_t at) {
    if (static_cast<unsigned char>(kit[at]) != kHostByteMark || at + 2 >= kit.size()) return -1;
    const int high = HexValue(kit[at + 1]);
    const int low = HexValue(kit[at + 2]);
    if (high < 0 || low < 0) return -1;
    const int b = high << 4 | low;
    return MarkedByteAllowed(b) ? b : -1;
}

// How many bytes a UTF-8 character takes by its first byte (0 for a byte
// that starts none).
std::size_t Utf8Length(unsigned char first) {
    if (first < 0x80) return 1;
    if (first >= 0xC2 && first <= 0xDF) return 2;
    if (first >= 0xE0 && first <= 0xEF) return 3;
    if (first >= 0xF0 && first <= 0xF4) return 4;
    return 0;
}

// Whether the n bytes at p (n from Utf8Length) form one well-formed UTF-8
// character: continuation bytes, no overlong form, no surrogate, nothing
// above U+10FFFF.
bool IsUtf8Character(std::string_view s, std::size_t at, std::size_t n) {
    if (n == 0 || at + n > s.size()) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return false;
    }
    if (n == 3) return !(p[0] == 0xE0 && p[1] < 0xA0) && !(p[0] == 0xED && p[1] > 0x9F);
    if (n == 4) return !(p[0] == 0xF0 && p[1] < 0x90) && !(p[0] == 0xF4 && p[1] > 0x8F);
    return true;
}

bool IsCp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

namespace platform {

std::string Cp932ToUtf8(std::string_view sjis) {
    // Pure ASCII is the common case (paths, keys): no conversion needed.
    if (IsAscii(sjis)) return std::string(sjis);
    std::string host = KitToHostName(sjis);
    // Marked host bytes that are no UTF-8 are shown as replacements: this
    // text is for people and for host interfaces that take UTF-8 only.
    std::string out;
    for (std::size_t at = 0; at < host.size();) {
        const std::size_t n = Utf8Length(static_cast<unsigned char>(host[at]));
        if (IsUtf8Character(host, at, n)) {
            out.append(host, at, n);
            at += n;
        } else {
            out += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    return Convert("CP932", "UTF-8", utf8, "?");
}

std::string HostToKitName(std::string_view host) {
    if (IsAscii(host) && host.find('\\') == std::string_view::npos) return std::string(host);
    std::string out;
    if (host.find('\\') == std::string_view::npos && Cp932RoundTrip(host, out)) return out;
    out.clear();
    std::string sjis;
    for (std::size_t at = 0; at < host.size();) {
        const auto first = static_cast<unsigned char>(host[at]);
        if (first == '\\') {
            AppendHostByte(out, first);
            ++at;
            continue;
        }
        const std::size_t n = Utf8Length(first);
        const bool character = IsUtf8Character(host, at, n);
        if (character && Cp932RoundTrip(host.substr(at, n), sjis)) {
            out += sjis;
            at += n;
            continue;
        }
        // A character CP932 lacks keeps all its bytes; a byte that starts
        // no character is kept alone, and the next byte is looked at anew.
        const std::size_t kept = character ? n : 1;
        for (std::size_t i = 0; i < kept; ++i) AppendHostByte(out, static_cast<unsigned char>(host[at + i]));
        at += kept;
    }
    return out;
}

std::string KitToHostName(std::string_view kit) {
    if (IsAscii(kit)) return std::string(kit);
    std::string out;
    std::size_t runStart = 0;
    auto flushRun = [&](std::size_t end) {
        if (end > runStart) out += Convert("UTF-8", "CP932", kit.substr(runStart, end - runStart), "\xEF\xBF\xBD");
    };
    for (std::size_t at = 0; at < kit.size();) {
        const auto c = static_cast<unsigned char>(kit[at]);
        if (IsCp932Lead(c) && at + 1 < kit.size()) {
            at += 2;
            continue;
        }
        const int b = MarkedHostByte(kit, at);
        if (b < 0) {
            ++at;
            continue;
        }
        flushRun(at);
        out += static_cast<char>(b);
        at += 3;
        runStart = at;
    }
    flushRun(kit.size());
    return out;
}

}  // namespace platform

namespace platform {

std::vector<WPARAM> TypedCharacters(std::string_view sjis) {
    std::vector<WPARAM> chars;
    for (std::size_t at = 0; at < sjis.size(); ++at) {
        auto c = static_cast<unsigned char>(sjis[at]);
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (lead && at + 1 < sjis.size()) {
            chars.push_back(static_cast<WPARAM>(c) << 8 | static_cast<unsigned char>(sjis[++at]));
        } else {
            chars.push_back(c);
        }
    }
    return chars;
}

}  // namespace platform
