/*
 * Implements the answering backend on top of the headless one. Before a real wait with no key
 * queued, it calls onWait so the caller can queue more keys. The scratch directory is made on
 * first request, reused after that, and removed with everything in it when the backend is
 * destroyed. The clock, user name and free memory come from the hostprobe functions.
 */
#include "console/answering.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "console/host_probes.h"

namespace kestro {

AnsweringBackend::AnsweringBackend() { hasMouse = false; }

InputEvent AnsweringBackend::waitInput(int timeoutMs) {
    // A zero timeout is only a poll, so the caller is asked for keys only when the program would
    // really wait and nothing is queued yet.
    if (pending() == 0 && timeoutMs != 0 && onWait) onWait();
    return HeadlessBackend::waitInput(timeoutMs);
}

AnsweringBackend::~AnsweringBackend() {
    if (scratch_.empty()) return;
    // The error code keeps remove_all from throwing out of the destructor; a directory that cannot
    // be removed is left behind.
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
}

std::string AnsweringBackend::scratchDirectory() {
    if (!scratch_.empty()) return scratch_;
    // The directory's name is typed into a field of 28 characters: a long
    // TMPDIR is passed over for /tmp.
    std::string base = "/tmp";
    if (const char* dir = std::getenv("TMPDIR"); dir != nullptr && dir[0] == '/') {
        const std::string tmp = dir;
        // The suffix "/kestro-XXXXXX" is 14 characters, so a base of at most 14 keeps the whole
        // name within the 28-character field: "/tmp" gives 18.
        if (tmp.size() <= 14) base = tmp;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string name = base + "/kestro-XXXXXX";
    // mkdtemp fills in the XXXXXX of the buffer in place. On failure scratch_ stays empty, so a
    // later call tries again.
    if (mkdtemp(name.data()) == nullptr) return {};
    scratch_ = name;
    return scratch_;
}

bool AnsweringBackend::readScratchFile(const std::string& name, std::string& bytes) const {
    if (scratch_.empty()) return false;
    std::ifstream in(scratch_ + "/" + name, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reading to the end sets eof and fail, which are expected here; only a bad stream counts as a
    // failed read.
    return !in.bad();
}

void AnsweringBackend::flushInput() { dropScript(); }

Clock AnsweringBackend::now() { return hostprobe::Now(); }

std::string AnsweringBackend::userName() { return hostprobe::UserName(); }

long AnsweringBackend::freeMemory() { return hostprobe::FreeMemory(); }

}  // namespace kestro
