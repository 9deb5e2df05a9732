// The rules every file write follows, as one table of cases run against
// each place that writes a file (a "site"): a regular file of another
// owner, one with an ACL and an extended attribute, a second hard link, a
// symbolic link to a file and to a device, a FIFO being read, a device
// that is full, a writable file in a read-only directory, a directory, a
// missing directory, a full file system and a file-size limit. Each case
// checks the bytes and the status of every name involved afterwards.
//
// The device nodes are the test's own (made with mknod, with the numbers
// of /dev/null and /dev/full): no write is ever aimed at the system's /dev.
#pragma once

#include <functional>
#include <string>

namespace kestro::testsupport {

struct WriteSite {
    const char* name;
    // Writes bytes to path as the site does; "" when it reports success,
    // else what it reported.
    std::function<std::string(const std::string& path, const std::string& bytes)> write;
    // Whether what the site reported names the failure of errno value e.
    std::function<bool(const std::string& reported, int e)> reports;
    // The site adds to a file instead of replacing it (the printer file).
    bool appends = false;
    // What the site writes when asked to write bytes, when it is not those
    // bytes (a calculator's report).
    std::function<std::string(const std::string& bytes)> writes = {};
    // The backup the site keeps of a file it replaces, when it keeps one.
    std::function<std::string(const std::string& path)> backupOf = {};
};

// Runs every case against the site, as the user running the tests and,
// when that is root, as the user "nobody" as well.
void CheckWriteRules(const WriteSite& site);

}  // namespace kestro::testsupport
