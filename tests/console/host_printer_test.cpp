// Where print jobs go on the host: KESTRO_PRINTER as a file, as a command,
// or the default file under the XDG data directory.
#include "console/host_printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/child.h"
#include "support/raw_files.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kestro {
namespace {

using testsupport::ReadRaw;

namespace fs = std::filesystem;

// Environment variables set for one test, put back in reverse order.
class EnvChanges {
  public:
    // Popping from the back destroys the holders newest first, so a variable set several times in
    // one test is put back step by step until the value it had before the test returns.
    ~EnvChanges() {
        while (!held_.empty()) held_.pop_back();
    }
    void set(const std::string& name, const std::string& value) {
        // Each call adds a holder instead of replacing one, so a loop that sets KESTRO_PRINTER
        // once per case keeps every holder alive until the test ends.
        held_.push_back(std::make_unique<testsupport::ScopedEnv>(name, value));
    }
    void unset(const std::string& name) {
        // std::nullopt stands for an absent variable, which is not the same as one set to an empty
        // string; the XDG cases below check both.
        held_.push_back(std::make_unique<testsupport::ScopedEnv>(name, std::nullopt));
    }

  private:
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> held_;
};

class HostPrinterTest : public ::testing::Test {
  protected:
    // Builds a path inside the test's own temporary directory.
    std::string at(const std::string& name) const { return dir + "/" + name; }

    testsupport::TempDir tmp;
    // This works only because tmp is declared above dir: members are built in declaration order.
    std::string dir = tmp.path();
    EnvChanges env;
    // The printer is built before any test sets KESTRO_PRINTER, so these tests expect the
    // destination to be looked up at each ready or printJob call, not when the printer is
    // constructed.
    HostPrinter printer;
};

TEST_F(HostPrinterTest, FileGetsJobsAppended) {
    const std::string file = at("office.prn");
    env.set("KESTRO_PRINTER", file);
    EXPECT_TRUE(printer.ready());
    EXPECT_FALSE(fs::exists(file));  // the readiness test creates nothing
    // The form feed stays in the bytes, and the second job follows it directly, with nothing added
    // between the jobs.
    EXPECT_EQ(printer.printJob("first job\r\n\x0c"), 0);
    EXPECT_EQ(printer.printJob("second job\r\n"), 0);
    EXPECT_EQ(ReadRaw(file), "first job\r\n\x0csecond job\r\n");
    EXPECT_TRUE(printer.ready());
    // For a file destination, destination() is the variable's value unchanged.
    EXPECT_EQ(HostPrinter::destination(), file);
}

// A missing parent directory and a path that is itself a directory both fail, in ready as well as
// in printJob.
TEST_F(HostPrinterTest, FileThatCannotBeWritten) {
    fs::create_directory(at("adir"));
    const struct {
        std::string value;
        int jobError;
    } cases[] = {
        {at("missing/dir/out.prn"), err::kDeviceUnavailable},
        {at("adir"), err::kDeviceUnavailable},  // a directory is no printer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        env.set("KESTRO_PRINTER", c.value);
        EXPECT_FALSE(printer.ready());
        EXPECT_EQ(printer.printJob("text\r\n"), c.jobError);
    }
    EXPECT_FALSE(fs::exists(at("missing")));  // directories are only made for the default file
}

TEST_F(HostPrinterTest, FileInReadOnlyDirectory) {
    // Run as "nobody" when the tests run as root, whom no permission stops.
    fs::create_directory(at("locked"));
    testsupport::LetOthersIn(dir);
    // Owner and others may list and enter locked but not write into it, so out.prn cannot be
    // created there.
    fs::permissions(at("locked"), fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    env.set("KESTRO_PRINTER", at("locked/out.prn"));
    // The checks run in a child process, so failures are gathered as text in why; an empty string
    // means both checks held.
    const std::string failed = testsupport::InChild(
        [&] {
            HostPrinter locked;
            std::string why;
            if (locked.ready()) why += "the printer file counts as ready; ";
            if (const int e = locked.printJob("text"); e != err::kDeviceUnavailable)
                why += "the job gave " + std::to_string(e);
            return why;
        },
        true);
    // Write permission is given back before the expectations, so the directory is writable again
    // whatever they find.
    fs::permissions(at("locked"), fs::perms::owner_all);
    EXPECT_EQ(failed, "");
    EXPECT_FALSE(fs::exists(at("locked/out.prn")));
}

TEST_F(HostPrinterTest, FullDiskAsPrinterFile) {
    // /dev/full opens like a normal file, so ready is true; each write to it fails for lack of
    // space, and printJob must report that as kDiskFull rather than as an unavailable device.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
    env.set("KESTRO_PRINTER", "/dev/full");
    EXPECT_TRUE(printer.ready());
    EXPECT_EQ(printer.printJob("no room for this"), err::kDiskFull);
}

TEST_F(HostPrinterTest, CommandReceivesTheJobOnItsInput) {
    const std::string file = at("piped.out");
    // A leading | makes the rest a shell command that receives the job on its input; the quotes
    // keep the path one word, and >> lets both jobs accumulate in the file.
    env.set("KESTRO_PRINTER", "|cat >> '" + file + "'");
    EXPECT_TRUE(printer.ready());
    // Bytes above 0x7F and the form feed must reach the command unchanged.
    const std::string job = "Loan Summary\r\n\xc4\xc4\xc4\r\n\x0c";
    EXPECT_EQ(printer.printJob(job), 0);
    EXPECT_EQ(printer.printJob("second\r\n"), 0);
    EXPECT_EQ(ReadRaw(file), job + "second\r\n");
}

TEST_F(HostPrinterTest, LargeJobThroughACommand) {
    const std::string file = at("big.out");
    // A job of a million bytes is larger than a pipe holds, so it only arrives whole if the
    // printer keeps writing while cat drains the pipe.
    env.set("KESTRO_PRINTER", "|cat > " + file);
    std::string job;
    for (int i = 0; job.size() < 1000000; ++i) job += "Line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(printer.printJob(job), 0);
    EXPECT_EQ(ReadRaw(file), job);
}

TEST_F(HostPrinterTest, CommandStatusDecidesTheResult) {
    const std::string big(1 << 20, 'x');  // more than a pipe holds
    const struct {
        const char* command;
        const std::string* job;
        int expected;
    } cases[] = {
        {"|false", &big, err::kDeviceUnavailable},
        {"|exit 3", &big, err::kDeviceUnavailable},  // stops reading: no SIGPIPE for us
        {"|true", &big, 0},                          // a printer that discards is content
        {"|kill -9 $$", &big, err::kDeviceUnavailable},
        {"|kestro-no-such-printer-command", &big, err::kDeviceUnavailable},
        {"|", &big, err::kDeviceUnavailable},
    };
    // Only the exit status decides: |true ignores every byte yet succeeds, |exit 3 also reads
    // nothing and fails, and a shell killed by signal 9, a command that cannot be found, or an
    // empty command all give kDeviceUnavailable.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        env.set("KESTRO_PRINTER", c.command);
        EXPECT_EQ(printer.printJob(*c.job), c.expected);
    }
}

TEST_F(HostPrinterTest, CommandReadiness) {
    const struct {
        std::string value;
        bool ready;
    } cases[] = {
        {"|cat", true},
        {"|false", true},  // it can be started; that it fails shows when printing
        {"| cat -u", true},
        {"|/bin/cat", true},
        {"|'cat' > /dev/null", true},
        {"|LANG=C cat", true},
        {"|:", true},
        {"|(cat)", true},
        {"|kestro-no-such-printer-command -d office", false},
        {"|/no/such/dir/lp", false},
        {"|" + dir, false},  // a directory is not a program
        {"|", false},
        {"|   ", false},
    };
    // Ready means the command could be started: a runnable first word, also after an assignment,
    // quotes, a subshell or the : builtin. A missing program, a directory, or an empty or blank
    // command is not ready.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        env.set("KESTRO_PRINTER", c.value);
        EXPECT_EQ(printer.ready(), c.ready);
    }
}

// Without KESTRO_PRINTER the file is $XDG_DATA_HOME/kestro/LPT1.PRN; ready does not create the
// directories, and the first job does.
TEST_F(HostPrinterTest, DefaultFileUnderXdgDataHome) {
    env.unset("KESTRO_PRINTER");
    env.set("XDG_DATA_HOME", at("xdg"));
    const std::string file = at("xdg/kestro/LPT1.PRN");
    EXPECT_EQ(HostPrinter::destination(), file);
    EXPECT_TRUE(printer.ready());
    EXPECT_FALSE(fs::exists(at("xdg")));  // made on demand, by the first job
    EXPECT_EQ(printer.printJob("one\r\n"), 0);
    EXPECT_EQ(printer.printJob("two\r\n"), 0);
    EXPECT_EQ(ReadRaw(file), "one\r\ntwo\r\n");
}

TEST_F(HostPrinterTest, DefaultFileUnderHomeWithoutXdg) {
    const struct {
        bool setXdg;
        std::string xdg;
    } cases[] = {{false, ""}, {true, ""}, {true, "relative/dir"}};
    // An unset, empty or relative XDG_DATA_HOME each fall back to $HOME/.local/share.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg);
        env.unset("KESTRO_PRINTER");
        env.set("HOME", dir);
        if (c.setXdg)
            env.set("XDG_DATA_HOME", c.xdg);
        else
            env.unset("XDG_DATA_HOME");
        const std::string file = at(".local/share/kestro/LPT1.PRN");
        EXPECT_EQ(HostPrinter::destination(), file);
        EXPECT_TRUE(printer.ready());
        // All three cases share one path; without this removal the second case would read
        // "jobjob".
        fs::remove(file);
        EXPECT_EQ(printer.printJob("job"), 0);
        EXPECT_EQ(ReadRaw(file), "job");
    }
}

// A plain file where the data directory should be means the kestro directory cannot be made, so
// even the default is unavailable.
TEST_F(HostPrinterTest, DefaultFileWhereNoDirectoryCanBeMade) {
    std::ofstream(at("plain")) << "a file, not a directory";
    env.unset("KESTRO_PRINTER");
    env.set("XDG_DATA_HOME", at("plain"));
    EXPECT_FALSE(printer.ready());
    EXPECT_EQ(printer.printJob("job"), err::kDeviceUnavailable);
}

// An empty KESTRO_PRINTER behaves as if it were unset.
TEST_F(HostPrinterTest, EmptyValueMeansTheDefault) {
    env.set("KESTRO_PRINTER", "");
    env.set("XDG_DATA_HOME", at("xdg"));
    EXPECT_EQ(HostPrinter::destination(), at("xdg/kestro/LPT1.PRN"));
    EXPECT_EQ(printer.printJob("job"), 0);
    EXPECT_EQ(ReadRaw(at("xdg/kestro/LPT1.PRN")), "job");
}

TEST_F(HostPrinterTest, CommandThatNeverEndsIsStopped) {
    env.set("KESTRO_PRINTER", "|sleep 1000");
    // The timing checks below treat 300 as milliseconds: the job must fail no sooner than that and
    // well under 5 s, long before sleep 1000 ends.
    HostPrinter limited(300);
    EXPECT_TRUE(limited.ready());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(limited.printJob("a job nobody reads\r\n"), err::kDeviceUnavailable);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::seconds(5));
    // A command that takes its job in time still prints (with the usual
    // limit: starting a shell can take longer than 300 ms on a loaded machine).
    const std::string file = at("piped.prn");
    env.set("KESTRO_PRINTER", "|cat > '" + file + "'");
    HostPrinter usual;
    EXPECT_EQ(usual.printJob("quick\r\n"), 0);
    EXPECT_EQ(ReadRaw(file), "quick\r\n");
}

}  // namespace
}  // namespace kestro
