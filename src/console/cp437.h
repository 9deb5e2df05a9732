// Code page 437 <-> Unicode, for the terminal and for readable tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestro::cp437 {

// Unicode code point of the glyph a PC screen shows for byte b.
char32_t ToUnicode(std::uint8_t b);
// UTF-8 text of one glyph.
std::string GlyphUtf8(std::uint8_t b);
// A code page 437 byte string as UTF-8.
std::string ToUtf8(std::string_view bytes);
// UTF-8 text as code page 437 bytes; characters without a glyph become '?'.
std::string FromUtf8(std::string_view utf8);
// The same, telling whether every character had its glyph (whole).
std::string FromUtf8(std::string_view utf8, bool& whole);
// The text when every character has its glyph; nothing otherwise, where a
// "?" in place of a character would change what the text says (a file name
// with a wildcard in it).
std::optional<std::string> FromUtf8Exactly(std::string_view utf8);

}  // namespace kestro::cp437
