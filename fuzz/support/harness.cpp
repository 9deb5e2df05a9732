/*
 * Provides the shared fuzz support. FuzzApp wires a headless console into an application context
 * with fixed clock values. run turns a keyboard that runs dry into false and treats a left
 * calculation as a normal end. DrawKey spends one to three input draws per key. ScratchDir makes
 * one temporary directory per process on first use and removes it at exit; WriteScratch goes
 * through it. Require aborts on a broken check.
 */
#include "support/harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console/keys.h"

namespace kestro::fuzz {

FuzzApp::FuzzApp() {
    // Fixed values make every run of the same input see the same clock and paging.
    ctx.longDate = "Jun 5, 1994";
    ctx.weekdayName = "Sunday";
    ctx.pageLength = 62;
}

bool FuzzApp::run(const std::function<void()>& fn) {
    // Only these two exceptions are caught; any other escapes to the caller.
    try {
        fn();
    } catch (const ScriptExhausted&) {
        return false;
    } catch (const AbandonCalculation&) {
        return true;
    }
    return true;
}

int DrawKey(FuzzedDataProvider& in) {
    static constexpr int kEditing[] = {
        key::Enter,    key::Esc,      key::Tab,      key::Backspace, key::Left,   key::Right,
        key::Up,       key::Down,     key::Home,     key::End,       key::Del,    key::Ins,
        key::PgUp,     key::PgDn,     key::CtrlLeft, key::CtrlRight, key::AltC,   key::F10,
        key::ShiftTab, key::CtrlPgUp, key::CtrlPgDn, key::CtrlHome,  key::CtrlEnd};
    // Of the ten selector values, three give a digit, two an editing key, and one each a number
    // sign, a capital, a small letter, any byte value or an extended code.
    switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0:
        case 1:
        case 2:
            return '0' + in.ConsumeIntegralInRange(0, 9);
        case 3:
            return in.PickValueInArray({'.', '-', ' ', '+', ','});
        case 4:
        case 5:
            return in.PickValueInArray(kEditing);
        case 6:
            return 'A' + in.ConsumeIntegralInRange(0, 25);
        case 7:
            return 'a' + in.ConsumeIntegralInRange(0, 25);
        case 8:
            return in.ConsumeIntegralInRange(1, 255);
        default:
            return key::Ext(in.ConsumeIntegralInRange(1, 140));
    }
}

std::vector<int> DrawKeys(FuzzedDataProvider& in, std::size_t most) {
    std::vector<int> keys;
    while (keys.size() < most && in.remaining_bytes() > 0) keys.push_back(DrawKey(in));
    return keys;
}

void Require(bool ok, std::string_view what) {
    if (ok) return;
    // %.* prints exactly what.size() bytes, since a string_view need not end in a null.
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

namespace {

struct Scratch {
    std::string path;
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp.
        std::string base = tmp != nullptr && *tmp != 0 ? tmp : "/tmp";
        std::string pattern = base + "/kestro-fuzz-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so the pattern's own buffer is passed and then
        // kept as the path.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~Scratch() {
        // The error_code overload keeps a failed removal during static destruction from throwing.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::string& ScratchDir() {
    // A function-local static is made on the first call and destroyed at exit, so every call in a
    // process gets the same directory.
    static const Scratch scratch;
    return scratch.path;
}

std::string WriteScratch(const std::string& name, std::string_view bytes) {
    const std::string path = ScratchDir() + "/" + name;
    // Truncation leaves only the latest bytes when a name is reused across inputs.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "scratch file written");
    return path;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that fails to open yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ScreenText(const Console& con) {
    std::ostringstream out;
    for (int r = 1; r <= kRows; ++r) out << ScreenRowUtf8(con, r) << '\n';
    return out.str();
}

}  // namespace kestro::fuzz
