/*
 * Plays a list of tones either on the Linux console's tone generator, timing each with a sleep, or
 * by building square-wave samples and piping them to pacat. The server probe runs once per player
 * and is cached in server_, so later calls cost nothing. FindOnPath locates pacat and pactl the
 * way a shell would.
 */
#include "console/sound.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "console/child_process.h"
#include "console/linux_console.h"

namespace kestro {
namespace {

// Must match the "--rate=22050" given to pacat below, or the tones play at the wrong pitch and
// length.
constexpr int kRate = 22050;
constexpr std::int16_t kLevel = 6000;
// One tick in milliseconds: a tone of 3 ticks lasts 165 ms.
constexpr int kTickMs = 55;

void SleepMs(long ms) {
    if (ms <= 0) return;
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    // nanosleep leaves the time still to go in ts, so a sleep cut short by a signal resumes for
    // only the rest.
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != 0;
}

}  // namespace

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The <= lets a trailing colon give a last, empty entry: with "a:", start reaches 2, end is 2
    // and "." is tried.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // An empty entry in PATH stands for the current directory.
        const std::string full =
            (end == start ? std::string(".") : dirs.substr(start, end - start)) + "/" + program;
        if (::access(full.c_str(), X_OK) == 0) return full;
        start = end + 1;
    }
    return {};
}

bool SoundPlayer::play(const std::vector<Tone>& tones) {
    if (tones.empty()) return true;
    if (consoleTone_) {
        for (const Tone& t : tones) {
            linuxconsole::Tone(t.frequency);
            SleepMs(static_cast<long>(t.ticks) * kTickMs);
        }
        linuxconsole::Tone(0);
        return true;
    }
    return serverAnswers() && playThroughServer(tones);
}

void SoundPlayer::silence() {
    if (consoleTone_) linuxconsole::Tone(0);
}

bool SoundPlayer::serverAnswers() {
    if (server_ < 0) {
        pacat_ = FindOnPath("pacat");
        bool server = EnvSet("PULSE_SERVER");
        if (!server) {
            const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            struct stat st {};
            if (runtime != nullptr && *runtime != 0) {
                const std::string socket = std::string(runtime) + "/pulse/native";
                server = ::stat(socket.c_str(), &st) == 0;
            }
        }
        if (!server) {
            const std::string pactl = FindOnPath("pactl");
            server = !pactl.empty() && child::Run({pactl, "info"}, nullptr, kGraceMs) == 0;
        }
        // A server with no pacat to feed it counts as none.
        server_ = server && !pacat_.empty() ? 1 : 0;
    }
    return server_ == 1;
}

bool SoundPlayer::playThroughServer(const std::vector<Tone>& tones) {
    std::string samples;
    long totalMs = 0;
    for (const Tone& t : tones) {
        totalMs += static_cast<long>(t.ticks) * kTickMs;
        // 2 ticks are 110 ms, so 110 * 22050 / 1000 = 2425 samples.
        const long count = static_cast<long>(t.ticks) * kTickMs * kRate / 1000;
        // Tones below 20 Hz or at 11025 Hz and above become silence of the same length.
        const bool audible = t.frequency >= 20 && t.frequency < kRate / 2;
        for (long i = 0; i < count; ++i) {
            std::int16_t s = 0;
            if (audible) {
                // Square wave: the first half of each period high.
                const long phase = (i * 2L * t.frequency / kRate) % 2;
                s = phase == 0 ? kLevel : static_cast<std::int16_t>(-kLevel);
            }
            const auto u = static_cast<std::uint16_t>(s);
            // Low byte first, as s16le requires.
            samples += static_cast<char>(u & 0xFF);
            samples += static_cast<char>(u >> 8);
        }
    }
    // All tones had zero ticks.
    if (samples.empty()) return true;
    const int limit = static_cast<int>(totalMs) + kGraceMs;
    return child::Run({pacat_, "--raw", "--format=s16le", "--rate=22050", "--channels=1"}, &samples,
                      limit) == 0;
}

}  // namespace kestro
