// The file viewer's keys on the file named on the command line, on the
// headless console: opens a browser on the viewer's window, draws it, then
// presses Right, Left, Down, Up, PgDn, PgUp, End and Home several times each
// and prints, per key, the CPU time each press took (with its redraw), and
// at the end the bytes the process read and its peak resident memory, for
// bench/viewer_keys.sh.
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "console/headless.h"
#include "console/keys.h"
#include "filetools/viewer.h"

namespace {

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Bytes this process has read through read system calls so far.
long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "rchar:") return value;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: viewer_keys FILE\n");
        return 2;
    }
    using namespace kestro;
    HeadlessBackend hb;
    Console con(hb);
    filetools::FileBrowser browser(con, 31);
    if (browser.open(argv[1]) != 0) {
        std::fprintf(stderr, "viewer_keys: cannot open %s\n", argv[1]);
        return 1;
    }
    const long long readBefore = BytesRead();
    double t0 = CpuMs();
    browser.draw();
    std::printf("key open %.3f\n", CpuMs() - t0);
    const std::vector<std::pair<const char*, int>> keys = {
        {"Right", key::Right}, {"Left", key::Left}, {"Down", key::Down}, {"Up", key::Up},
        {"PgDn", key::PgDn},   {"PgUp", key::PgUp}, {"End", key::End},   {"Home", key::Home},
    };
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& [name, code] : keys) {
            t0 = CpuMs();
            browser.handle(code);
            std::printf("key %s %.3f\n", name, CpuMs() - t0);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("read_bytes %lld\n", BytesRead() - readBefore);
    std::printf("max_rss_kb %ld\n", usage.ru_maxrss);
    return 0;
}
