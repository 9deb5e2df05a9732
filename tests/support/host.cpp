/*
 * Implements TempDir, a directory made by mkdtemp and removed with its contents on destruction,
 * and ScopedEnv, which saves an environment variable, sets or unsets it, and restores the saved
 * state on destruction.
 */
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kestro::testsupport {

namespace fs = std::filesystem;

TempDir::TempDir() : TempDir((fs::temp_directory_path() / "kestro-test-").string()) {}

TempDir::TempDir(const std::string& prefix) {
    std::string templ = prefix + "XXXXXX";
    // mkdtemp fills in the six X characters in place, so templ must be writable, and it holds the
    // final path afterwards.
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + templ);
    path_ = templ;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken the write permission away to provoke an error.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    if (const char* before = std::getenv(name_.c_str())) saved_ = before;
    if (value)
        ::setenv(name_.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (saved_)
        ::setenv(name_.c_str(), saved_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

}  // namespace kestro::testsupport
