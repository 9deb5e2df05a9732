// Channels to text files, the printer ("LPT1:") and the screen ("SCRN:"),
// and the file operations of the console: host paths with DOS spellings
// accepted ("\" for "/", case-insensitive matching of existing components),
// wildcards, and host errors mapped to DOS error numbers.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"

namespace kestro {

// Maps an errno value to the error number reported to callers.
int ErrorNumberOf(int errnoValue);

// Resolves a user-typed path on the host: "\" becomes "/", each component
// that exists is matched case-insensitively (an exact match wins), the rest
// is kept as typed. A leading drive letter ("C:") cannot be resolved and
// gives std::nullopt.
std::optional<std::string> ResolvePath(const std::string& typed);

// DOS wildcard match of one file name ("*" and "?"; "*.*" matches all),
// ignoring case.
bool WildcardMatch(const std::string& pattern, const std::string& name);

class Channels {
  public:
    explicit Channels(Console& console);
    ~Channels();
    int freeChannel() const;
    int open(const std::string& name, ChannelMode mode, int channel);
    int write(int channel, const std::string& text);
    int readLine(int channel, std::string& line);
    bool endOfFile(int channel) const;
    int close(int channel);
    void closeAll();
    bool isOpen(int channel) const;

    // --- the text editor's save with a backup ---
    // Closes an output file channel; a complete new text makes the old
    // file the backup (a path already resolved) before taking its name.
    int closeKeepingBackup(int channel, const std::string& backupPath);

    // One open channel (files.cpp).
    struct Channel;

  private:
    Console& console_;
    std::map<int, std::unique_ptr<Channel>> open_;
};

}  // namespace kestro
