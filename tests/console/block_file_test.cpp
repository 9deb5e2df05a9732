// Reading a file in blocks at any offset, as the file viewer does: the size,
// reads anywhere and across the end, typed names, and what does not open.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "console/console.h"
#include "console/files.h"
#include "support/raw_files.h"
#include "support/temp_dir.h"

namespace kestro {
namespace {

using testsupport::WriteRaw;

std::string Numbered(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(i % 10);
    return text;
}

TEST(BlockFileTest, ReadsAnywhereAndStopsAtTheEnd) {
    testsupport::TempDir dir;
    const std::string content = Numbered(100000);
    WriteRaw(dir.file("data.txt"), content);
    BlockFile f;
    ASSERT_EQ(f.open(dir.file("data.txt")), 0);
    EXPECT_EQ(f.size(), content.size());

    struct Case {
        std::uint64_t offset;
        std::size_t count;
        std::int64_t got;
    } cases[] = {
        {0, 16, 16},            // the start
        {16384, 16384, 16384},  // a whole half of the viewer's buffer
        {99990, 100, 10},       // across the end: only what is there
        {100000, 10, 0},        // at the end
        {200000, 10, 0},        // beyond it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::string buf(c.count, '\0');
        EXPECT_EQ(f.readAt(c.offset, buf.data(), c.count), c.got);
        if (c.got > 0) {
            EXPECT_EQ(buf.substr(0, static_cast<std::size_t>(c.got)),
                      content.substr(c.offset, static_cast<std::size_t>(c.got)));
        }
    }
    EXPECT_EQ(f.error(), 0);
}

TEST(BlockFileTest, TypedNamesResolveLikeEveryOtherFile) {
    testsupport::TempDir dir;
    WriteRaw(dir.file("Notes.txt"), "abc");
    BlockFile f;
    // Upper-cased by the name field and written with backslashes.
    std::string typed = dir.path() + "\\NOTES.TXT";
    ASSERT_EQ(f.open(typed), 0);
    EXPECT_EQ(f.size(), 3u);
    char buf[3];
    EXPECT_EQ(f.readAt(0, buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "abc");
}

TEST(BlockFileTest, WhatDoesNotOpen) {
    testsupport::TempDir dir;
    BlockFile f;
    EXPECT_EQ(f.open(dir.file("missing.txt")), err::kFileNotFound);
    EXPECT_EQ(f.open(dir.file("nodir/missing.txt")), err::kPathNotFound);
    EXPECT_EQ(f.open(dir.path()), err::kFileNotFound);  // a directory
    EXPECT_EQ(f.open("C:\\AUTOEXEC.BAT"), err::kPathNotFound);
    EXPECT_FALSE(f.isOpen());
    char c;
    EXPECT_EQ(f.readAt(0, &c, 1), -1);
    EXPECT_EQ(f.error(), err::kBadChannel);
}

TEST(BlockFileTest, AnEmptyFileOpensWithSizeZero) {
    testsupport::TempDir dir;
    WriteRaw(dir.file("empty"), "");
    BlockFile f;
    ASSERT_EQ(f.open(dir.file("empty")), 0);
    EXPECT_EQ(f.size(), 0u);
    char c;
    EXPECT_EQ(f.readAt(0, &c, 1), 0);
    f.close();
    EXPECT_FALSE(f.isOpen());
}

TEST(FindLastByteTest, FindsTheLastMatchWhereverItIs) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t n;  // bytes searched from the start
        long want;      // offset of the match, -1 for none
    } cases[] = {
        {"nothing to search", "\n", 0, -1},
        {"only the first byte", "\nabc", 4, 0},
        {"the last of several", "a\nb\nc", 5, 3},
        {"the very last byte", "abc\n", 4, 3},
        {"bytes after n are not searched", "ab\ncd\n", 5, 2},
        {"none at all", std::string(5000, 'x'), 5000, -1},
        {"far back in a long block", "\n" + std::string(70000, 'x'), 70001, 0},
        {"a zero byte is a byte like any other", std::string("a\0\nb\0", 5), 5, 2},
    };
    for (const Case& c : cases) {
        const char* hit = FindLastByte(c.bytes.data(), c.n, '\n');
        const long got = hit == nullptr ? -1 : static_cast<long>(hit - c.bytes.data());
        EXPECT_EQ(got, c.want) << c.what;
    }
    const std::string zeros("ab\0cd", 5);
    EXPECT_EQ(FindLastByte(zeros.data(), zeros.size(), '\0'), zeros.data() + 2);
}

}  // namespace
}  // namespace kestro
