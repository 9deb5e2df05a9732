// The file viewer's End on the file named on the command line, on the
// headless console: opens the viewer, presses End, then Esc. Prints how long
// that took, the line number and last line the viewer shows, and the
// process's peak resident memory, for bench/viewer_end.sh.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "console/headless.h"
#include "console/keys.h"
#include "filetools/viewer.h"
#include "framework/context.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: viewer_end FILE\n");
        return 2;
    }
    using namespace kestro;
    HeadlessBackend hb;
    Console con(hb);
    AppContext ctx(con);
    ctx.textColour = 31;
    hb.keys({key::End, key::Esc});
    const auto start = std::chrono::steady_clock::now();
    filetools::ViewFile(ctx, argv[1]);
    const auto stop = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(stop - start).count();

    std::string last = con.rowText(23);
    last.erase(last.find_last_not_of(' ') + 1);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("end_ms %.1f\n", ms);
    std::printf("shown %s\n", con.rowText(1, 64, 80).c_str());
    std::printf("last_line %s\n", last.c_str());
    std::printf("max_rss_kb %ld\n", usage.ru_maxrss);
    return 0;
}
