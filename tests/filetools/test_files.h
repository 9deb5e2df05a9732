// Files for the file tools' tests: written byte for byte, numbered lines,
// and the names the upper-casing name field turns a path into.
#pragma once

#include <string>

#include "support/raw_files.h"

namespace kestro::filetools::test {

using testsupport::WriteRaw;

inline std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Lines "Line 1" ... "Line n" (numbers padded to width), each ended by a
// line feed.
inline std::string NumberedLines(int n, int width = 3) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        std::string num = std::to_string(i);
        if (static_cast<int>(num.size()) < width)
            num.insert(0, static_cast<std::size_t>(width) - num.size(), '0');
        text += "Line " + num + "\n";
    }
    return text;
}

}  // namespace kestro::filetools::test
