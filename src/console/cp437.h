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
// Text for a file as UTF-8: control characters (below the space, and DEL)
// stay as they are, for they are line ends, form feeds, tabs and printer
// codes there; every other byte is the character the screen shows for it.
std::string TextToUtf8(std::string_view bytes);
// The reverse for a whole file's text: the bytes when utf8 is valid UTF-8
// and every character in it is one TextToUtf8 gives; nothing otherwise, so
// that a text read this way is written back exactly as it was.
std::optional<std::string> TextFromUtf8(std::string_view utf8);
// UTF-8 text as code page 437 bytes; characters without a glyph become '?'.
std::string FromUtf8(std::string_view utf8);
// The same, telling whether every character had its glyph (whole).
std::string FromUtf8(std::string_view utf8, bool& whole);

}  // namespace kestro::cp437
