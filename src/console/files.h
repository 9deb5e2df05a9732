// Channels to text files, the printer ("LPT1:") and the screen ("SCRN:"),
// and the file operations of the console: host paths with DOS spellings
// accepted ("\" for "/", case-insensitive matching of existing components),
// wildcards, and host errors mapped to DOS error numbers.
#pragma once

#include <cstdint>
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
// The host path of a file name: an exact host path as it is, a typed name
// resolved; nothing for a name that cannot be (a drive letter, nothing).
std::optional<std::string> HostPathOf(const FileName& name);

// The host path of the entry `name` in the directory of the exact host path
// `hostPath` (a file beside it): an existing entry of that name in another
// letter case is taken when there is none of this very spelling.
std::string SiblingPath(const std::string& hostPath, const std::string& name);

// DOS wildcard match of one file name ("*" and "?"; "*.*" matches all),
// ignoring case.
bool WildcardMatch(const std::string& pattern, const std::string& name);

class Channels {
  public:
    explicit Channels(Console& console);
    ~Channels();
    int freeChannel() const;
    int open(const FileName& name, ChannelMode mode, int channel);
    // Text: control codes stay control codes. All: a line of screen cells,
    // each code written as its symbol, then CR LF.
    enum class Glyphs { Text, All };
    int write(int channel, const std::string& text, Glyphs glyphs = Glyphs::Text);
    int readLine(int channel, std::string& line, std::size_t limit = std::string::npos);
    bool endOfFile(int channel) const;
    int close(int channel);
    void closeAll();
    bool isOpen(int channel) const;
    void setText(int channel, ChannelText text);
    void addScratch(const std::string& hostPath) { scratch_.push_back(hostPath); }
    int lineEnds(int channel) const;
    int lastHostError() const { return lastHostError_; }

    // --- the text editor's save with a backup ---
    // Closes an output file channel; a complete new text makes the old
    // file the backup (a path already resolved) before taking its name.
    int closeKeepingBackup(int channel, const std::string& backupPath);

    // One open channel (files.cpp).
    struct Channel;

  private:
    // Keeps the host's reason and gives the error number for it.
    int Failed(int errnoValue);

    Console& console_;
    std::map<int, std::unique_ptr<Channel>> open_;
    int lastHostError_ = 0;
    std::vector<std::string> scratch_;  // files written as scratch (never synced)
};

// ---------------------------------------------------------------------------
// Block reading: a file opened read-only and read at any offset, for the file
// viewer. Nothing is read ahead or kept here, so a file of any size costs only
// the caller's own buffer.
// ---------------------------------------------------------------------------
class BlockFile {
  public:
    BlockFile() = default;
    ~BlockFile();
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;

    // Opens a name as the user typed it (see ResolvePath) or an exact host
    // path; 0 or the error number. Only a regular file (or a link to one)
    // opens.
    int open(const FileName& name);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // The file's length in bytes when it was opened.
    std::uint64_t size() const { return size_; }
    // Reads up to count bytes from offset into dest. Returns the number of
    // bytes read, fewer than count only at the end of the file, or -1 after a
    // read error, whose error number error() then gives.
    std::int64_t readAt(std::uint64_t offset, char* dest, std::size_t count);
    int error() const { return error_; }

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    int error_ = 0;
};

// The last of the n bytes at bytes that equals c, or null: the C library's
// vectorised backward search (memrchr), for the viewer's way up a file.
const char* FindLastByte(const char* bytes, std::size_t n, char c);
// ---------------------------------------------------------------------------

}  // namespace kestro
