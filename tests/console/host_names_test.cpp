// Names typed in the program are code page 437 text; on the host they are
// UTF-8, and they come back as code page 437 when listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/headless.h"
#include "support/temp_dir.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

TEST(HostNames, CodePage437NamesAreUtf8OnTheHost) {
    HeadlessBackend hb;
    Console con{hb};
    testsupport::TempDir dir;
    const std::string typed = dir.path() + "/CAF\x82.KES";  // "CAFé.KES" in code page 437
    ASSERT_EQ(con.openChannel(typed, ChannelMode::Output, 1), 0);
    ASSERT_EQ(con.writeLine(1, "r\x82sum\x82"), 0);
    ASSERT_EQ(con.closeChannel(1), 0);

    // On the host: valid UTF-8, é as C3 A9.
    EXPECT_TRUE(fs::exists(dir.path() + "/CAF\xC3\xA9.KES"));
    EXPECT_FALSE(fs::exists(typed));

    // Listed and opened again by the program's own name.
    const std::vector<FileEntry> listed = con.listFiles(dir.path() + "/*.KES");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "CAF\x82.KES");
    EXPECT_EQ(con.countMatchingFiles(dir.path() + "/CAF?.KES"), 1);
    ASSERT_EQ(con.openChannel(typed, ChannelMode::Input, 2), 0);
    std::string line;
    EXPECT_EQ(con.readLine(2, line), 0);
    EXPECT_EQ(line, "r\xC3\xA9sum\xC3\xA9");  // the contents are written as UTF-8 too
    EXPECT_EQ(con.closeChannel(2), 0);
    EXPECT_EQ(con.deleteFile(typed), 0);
    EXPECT_FALSE(fs::exists(dir.path() + "/CAF\xC3\xA9.KES"));
}

TEST(HostNames, HostNamesInUtf8ListAsCodePage437) {
    HeadlessBackend hb;
    Console con{hb};
    testsupport::TempDir dir;
    // "Ñandú" and "π" exist in code page 437; "€" does not and shows as "?".
    for (const char* name : {"\xC3\x91"
                             "and\xC3\xBA.TXT",
                             "\xCF\x80.TXT", "\xE2\x82\xAC.TXT"})
        std::ofstream(dir.path() + "/" + name) << "x\n";
    std::vector<std::string> names;
    for (const FileEntry& e : con.listFiles(dir.path() + "/*.TXT")) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = {"?.TXT",
                                               "\xA5"
                                               "and\xA3.TXT",
                                               "\xE3.TXT"};
    EXPECT_EQ(names, expected);
}

TEST(HostNames, AListedFileOpensByItsExactHostPath) {
    HeadlessBackend hb;
    Console con{hb};
    testsupport::TempDir dir;
    // Shown alike as "??.TXT" and "a\b.TXT": the host path tells them apart.
    const std::vector<std::string> names = {"\xE6\x97\xA5\xE6\x9C\xAC.TXT", "??.TXT", "a\\b.TXT"};
    for (const std::string& name : names) std::ofstream(dir.path() + "/" + name) << name << "\n";
    fs::create_directory(dir.path() + "/a");
    std::ofstream(dir.path() + "/a/b.TXT") << "elsewhere\n";
    const std::vector<FileEntry> listed = con.listFiles(dir.path() + "/*.*");
    ASSERT_EQ(listed.size(), 3u);
    std::vector<std::string> read;
    for (const FileEntry& e : listed) {
        ASSERT_EQ(con.openChannel(FileName::Exact(e.hostPath), ChannelMode::Input, 1), 0)
            << e.hostPath;
        std::string line;
        EXPECT_EQ(con.readLine(1, line), 0);
        EXPECT_EQ(con.closeChannel(1), 0);
        EXPECT_EQ(e.hostPath, dir.path() + "/" + line);  // the entry's own file
        EXPECT_TRUE(con.fileExists(FileName::Exact(e.hostPath)));
        read.push_back(line);
    }
    std::sort(read.begin(), read.end());
    std::vector<std::string> want = names;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(read, want);
    // The same list every time: names shown alike follow their host names.
    EXPECT_EQ(listed[0].name, "??.TXT");
    EXPECT_EQ(listed[1].name, "??.TXT");
    EXPECT_LT(listed[0].hostPath, listed[1].hostPath);
}

TEST(HostNames, TheProgramPathComesInAsCodePage437) {
    HeadlessBackend hb;
    hb.program = "/opt/k\xC3\xA9stro/kestro";
    Console con{hb};
    EXPECT_EQ(con.programPath(), "/opt/k\x82stro/kestro");
}

}  // namespace
}  // namespace kestro
