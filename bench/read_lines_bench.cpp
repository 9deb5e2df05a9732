// Reading a text file line by line through the console's channels, as the
// text editor loads a file: 400 lines of 20,000 characters each, read with
// the editor's limit on a line. The time per byte of the file is the
// figure to watch (ns_per_byte); the short-line case shows the cost of
// each line's own overhead.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "console/console.h"
#include "console/headless.h"

namespace {

using namespace kestro;

// The editor's limit on the bytes of one line (3 x 32767 characters).
constexpr std::size_t kEditorLineLimit = 3 * 32767;

// A file of `lines` lines of `width` characters, each ending in CR LF; its
// path. The characters run through the printable ASCII range so no line is
// a single repeated byte.
std::string MakeFile(const std::string& name, int lines, std::size_t width) {
    // A name of its own, so runs side by side do not share a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              (name + std::to_string(std::random_device{}()) + ".txt"))
                                 .string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string line(width, ' ');
    for (int n = 0; n < lines; ++n) {
        for (std::size_t i = 0; i < width; ++i)
            line[i] = static_cast<char>(' ' + (i * 7 + static_cast<std::size_t>(n)) % 95);
        out << line << "\r\n";
    }
    return path;
}

void ReadWholeFile(benchmark::State& state, const std::string& path) {
    HeadlessBackend backend;
    Console con{backend};
    const auto size = static_cast<double>(std::filesystem::file_size(path));
    std::size_t lines = 0;
    for (auto _ : state) {
        const int channel = con.freeChannel();
        if (con.openChannel(path, ChannelMode::Input, channel) != 0) {
            state.SkipWithError("cannot open the file");
            break;
        }
        std::string line;
        lines = 0;
        while (!con.endOfFile(channel)) {
            if (con.readLine(channel, line, kEditorLineLimit) != 0) {
                state.SkipWithError("read error");
                break;
            }
            benchmark::DoNotOptimize(line.data());
            ++lines;
        }
        (void)con.closeChannel(channel);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    // Seconds per byte, shown with its SI prefix: "4n" is 4 ns a byte.
    state.counters["ns_per_byte"] = benchmark::Counter(
        size, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadLines400x20000(benchmark::State& state) {
    const std::string path = MakeFile("kestro_read_lines_long_", 400, 20000);
    ReadWholeFile(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadLines400x20000)->Unit(benchmark::kMillisecond);

void BM_ReadLines100000x80(benchmark::State& state) {
    const std::string path = MakeFile("kestro_read_lines_short_", 100000, 80);
    ReadWholeFile(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadLines100000x80)->Unit(benchmark::kMillisecond);

}  // namespace
