// Code page 437 to UTF-8 and back: every byte string survives the trip,
// and any text, valid UTF-8 or not, becomes one byte per character.
#include "console/cp437.h"

#include <string>

#include "support/harness.h"

using namespace kestro;

namespace {

// The characters of valid UTF-8 text (shortest forms, no surrogates, up
// to U+10FFFF); -1 when it is not valid.
long CountUtf8(const std::string& s) {
    long count = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        char32_t cp;
        if (c < 0x80) {
            extra = 0;
            cp = c;
        } else if ((c >> 5) == 6) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c >> 4) == 14) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c >> 3) == 30) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return -1;
        }
        if (i + extra >= s.size() && extra > 0) return -1;
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t >> 6) != 2) return -1;
            cp = (cp << 6) | (t & 0x3F);
        }
        static constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kShortest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
        i += extra + 1;
        ++count;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Bytes to glyphs and back.
    const std::string utf8 = cp437::ToUtf8(bytes);
    fuzz::Require(CountUtf8(utf8) == static_cast<long>(bytes.size()),
                  "one valid UTF-8 character a byte");
    // Byte 0 shows as a blank, so it comes back as one; every other byte
    // has a glyph of its own.
    std::string shown = bytes;
    for (char& c : shown) c = c == 0 ? ' ' : c;
    fuzz::Require(cp437::FromUtf8(utf8) == shown, "bytes come back from their glyphs");
    for (unsigned char b : bytes) {
        fuzz::Require(cp437::GlyphUtf8(b) == cp437::ToUtf8(std::string(1, static_cast<char>(b))),
                      "a glyph is the text of its byte");
    }

    // Any text to bytes: one byte a character of valid text, and the bytes
    // show again as the same text where every character is a glyph.
    const std::string back = cp437::FromUtf8(bytes);
    const long chars = CountUtf8(bytes);
    if (chars >= 0) {
        fuzz::Require(static_cast<long>(back.size()) == chars, "one byte a character");
        // ASCII controls are typed as themselves but shown as the PC's
        // symbols, so only text of glyphs is compared.
        bool glyphsOnly = back.find('?') == std::string::npos;
        for (unsigned char c : bytes) glyphsOnly = glyphsOnly && c >= 0x20 && c != 0x7F;
        if (glyphsOnly) {
            fuzz::Require(cp437::ToUtf8(back) == bytes, "text of glyphs comes back");
        }
    }
    return 0;
}
