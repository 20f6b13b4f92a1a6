#pragma once
// Code-page 932 <-> UTF-8 at the edges (window title, terminal, file names,
// glyph lookup). Game text stays Shift-JIS everywhere else.
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace platform {

// Contract: converts CP932 bytes to UTF-8 for people and for host interfaces
// that take UTF-8 only. Host bytes kept by HostToKitName come back as they
// were when they form UTF-8; other bytes, and bytes that are not valid CP932,
// become U+FFFD; never fails.
std::string Cp932ToUtf8(std::string_view sjis);

// Contract: converts UTF-8 to CP932. Characters without a CP932 form become
// '?'; never fails.
std::string Utf8ToCp932(std::string_view utf8);

// Contract: a name or path the host gave (UTF-8, or any bytes a file name
// may hold) as kit text, without loss: each character that has a CP932 form
// converting back to the same character takes that form; every other byte
// (a character CP932 lacks, a byte that is no UTF-8, a backslash, which is
// the kit's separator) is kept as the three bytes 0xFF and two hex digits.
// 0xFF is no CP932 byte, no lead or trail byte, and the digits are neither a
// separator nor a dot, so the kit's path functions carry such names through.
std::string HostToKitName(std::string_view host);

// Contract: the inverse: CP932 to UTF-8, each kept host byte back to itself,
// so KitToHostName(HostToKitName(h)) == h for every host name h. Bytes that
// are not valid CP932 become U+FFFD.
std::string KitToHostName(std::string_view kit);

// Contract: the characters of a Shift-JIS text as WM_CHAR takes them: a
// byte, or a lead byte << 8 | its trail byte.
std::vector<WPARAM> TypedCharacters(std::string_view sjis);

}  // namespace platform
