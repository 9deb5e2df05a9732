/*
 * Converts between code page 437 bytes and Unicode through one 256-entry table of code points.
 * Forward conversions encode each byte's code point as UTF-8 and return all-ASCII input unchanged.
 * TextFromUtf8 validates strictly and fails on any character outside the table's upper half, so
 * text it accepts maps back to the same bytes. FromUtf8 decodes leniently and puts '?' for
 * characters no byte shows. The reverse lookups are built lazily, once, from the same table.
 */
#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <map>

namespace kestro::cp437 {
namespace {

// Code point for each byte, indexed by the byte value, so any uint8_t index is in range.
constexpr std::array<char32_t, 256> kTable = {
#include "console/cp437_table.inc"
};

// Encodes one code point by size class: below 0x80 one byte, below 0x800 two, below 0x10000 three,
// else four. For example, U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

const std::map<char32_t, std::uint8_t>& ReverseTable() {
    static const std::map<char32_t, std::uint8_t> rev = [] {
        std::map<char32_t, std::uint8_t> m;
        // Walking down from 255 means that when several bytes show the same code point, the lowest
        // byte is written last and wins.
        for (int b = 255; b >= 0; --b) m[kTable[b]] = static_cast<std::uint8_t>(b);
        // U+0020 always maps back to byte 0x20, whatever other byte the table shows as a space.
        m[U' '] = ' ';
        return m;
    }();
    return rev;
}

}  // namespace

char32_t ToUnicode(std::uint8_t b) { return kTable[b]; }

std::string GlyphUtf8(std::uint8_t b) {
    std::string s;
    AppendUtf8(s, kTable[b]);
    return s;
}

std::string ToUtf8(std::string_view bytes) {
    // Printable ASCII (most text) is the same in both: copied as it is.
    const auto plain = [](char ch) {
        const auto b = static_cast<std::uint8_t>(ch);
        return b >= 0x20 && b < 0x7F;
    };
    // Control bytes and DEL are not plain here, so they take the table's glyphs below instead of
    // passing through.
    if (std::all_of(bytes.begin(), bytes.end(), plain)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) AppendUtf8(out, kTable[static_cast<std::uint8_t>(ch)]);
    return out;
}

std::string TextToUtf8(std::string_view bytes) {
    // ASCII (most text) is the same in both: copied as it is.
    const auto ascii = [](char ch) { return static_cast<std::uint8_t>(ch) < 0x80; };
    if (std::all_of(bytes.begin(), bytes.end(), ascii)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80)
            out += ch;
        else
            AppendUtf8(out, kTable[b]);
    }
    return out;
}

std::optional<std::string> TextFromUtf8(std::string_view utf8) {
    // The characters of bytes 0x80-0xFF, each with its byte, in order.
    static const std::array<std::pair<char32_t, std::uint8_t>, 128> upper = [] {
        std::array<std::pair<char32_t, std::uint8_t>, 128> t{};
        for (int b = 0x80; b <= 0xFF; ++b)
            t[static_cast<std::size_t>(b - 0x80)] = {kTable[b], static_cast<std::uint8_t>(b)};
        std::sort(t.begin(), t.end());
        return t;
    }();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // A well-formed sequence (RFC 3629): no overlong form, no surrogate,
        // nothing past U+10FFFF.
        int extra;
        char32_t c;
        char32_t least;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, c = b & 0x1Fu, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, c = b & 0x0Fu, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, c = b & 0x07u, least = 0x10000;
        } else {
            return std::nullopt;
        }
        // All continuation bytes must lie inside the input: for 0xC3 0xA9 at i = 0 of a two-byte
        // string, 0 + 1 < 2 passes.
        if (i + static_cast<std::size_t>(extra) >= utf8.size()) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3Fu);
        }
        // The per-length minimum rejects overlong forms, e.g. 0xE0 0x80 0x80 decodes to 0, which
        // is below 0x800.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        const auto it = std::lower_bound(upper.begin(), upper.end(), std::pair{c, std::uint8_t{0}});
        // Only characters that some upper-half byte shows are accepted; any other non-ASCII
        // character fails the whole conversion.
        if (it == upper.end() || it->first != c) return std::nullopt;
        out += static_cast<char>(it->second);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string FromUtf8(std::string_view utf8) {
    bool whole = true;
    return FromUtf8(utf8, whole);
}

std::string FromUtf8(std::string_view utf8, bool& whole) {
    whole = true;
    std::string out;
    const auto& rev = ReverseTable();
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<std::uint8_t>(utf8[i]);
        char32_t c;
        int extra;
        if (b < 0x80) {
            c = b;
            extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else {
            // Any other lead byte, a stray continuation byte included, is taken as the start of a
            // four-byte sequence.
            c = b & 0x07;
            extra = 3;
        }
        ++i;
        // A sequence cut short by the end of input stops there, with c built from the bytes that
        // were read.
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) {
            c = (c << 6) | (static_cast<std::uint8_t>(utf8[i]) & 0x3F);
        }
        // Code points below 0x80 are emitted as that byte without the table, so control characters
        // survive.
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        auto it = rev.find(c);
        if (it == rev.end()) whole = false;
        out += it == rev.end() ? '?' : static_cast<char>(it->second);
    }
    return out;
}

}  // namespace kestro::cp437
