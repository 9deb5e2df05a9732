// The one way the program writes a file. Every file written (the editor's
// saves and backups, reports, screen copies, the spreadsheet export, the
// printer file, the command line's reports, scratch files) goes through
// FileWriter, so these rules hold everywhere:
//
// - A regular file is replaced by a new file written beside it, synced to
//   disk and renamed into place; the new file takes the old one's mode,
//   owner, group and extended attributes (its ACL among them). A failure at
//   any step leaves the old file byte for byte as it was and no temporary
//   behind.
// - Where the new file cannot be the old one in all of that (more than one
//   hard link, an owner, group or attribute the user cannot give a new
//   file, a directory that refuses a new file), the new bytes are written
//   over the old ones in place, once any backup is synced to disk; the old
//   bytes go back when the new ones cannot be written whole.
// - A symbolic link is followed, and its target is written by these rules;
//   the link stays a link.
// - A device, FIFO or socket is opened and written into as the bytes come,
//   never replaced or removed. A directory is refused (EISDIR).
// - Appending adds to the end of an existing file; a failed append is cut
//   back to the old length.
//
// Failures are errno values, so that callers can show the host's own
// reason or map it to the program's error numbers.
#pragma once

#include <string>
#include <string_view>

namespace kestro {

enum class WriteKind {
    Replace,  // the file becomes the bytes written
    Append,   // the bytes written are added at the end of the file
};

enum class Durability {
    Synced,   // on disk before it takes the name (every file the user keeps)
    Scratch,  // a scratch file read back and removed at once: never synced
};

class FileWriter {
  public:
    FileWriter() = default;
    ~FileWriter();  // a write not committed is abandoned
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Starts writing path. 0, or the errno of why it cannot be written (a
    // directory: EISDIR; a missing directory: ENOENT; a file the user may
    // not write: EACCES). No file is changed yet.
    int begin(const std::string& path, WriteKind kind, Durability durability = Durability::Synced);
    // Adds bytes. 0 or the errno of the first failure, which commit()
    // reports again.
    int write(std::string_view bytes);
    // Completes the write; with backupPath, the old file's bytes are first
    // kept under that name (a second name of the old file, or a synced copy
    // no more open than the file). 0 or the errno; on a failure nothing
    // has changed.
    int commit(const std::string& backupPath = {});
    // Drops the write: the old file stays as it was.
    void abandon();

    bool active() const { return how_ != How::Idle; }
    // Whether each write reaches the target at once (a device, a FIFO),
    // with no way back.
    bool writesThrough() const { return how_ == How::Device; }
    // The file written, symbolic links followed.
    const std::string& target() const { return target_; }
    // The name the bytes are going to until the commit, when they go to a
    // file of that name; empty when they are held back instead.
    std::string stagingPath() const;

  private:
    enum class How { Idle, Temporary, InPlace, Device, Append };
    void finishTemporary();
    int commitTemporary(const std::string& backupPath);

    How how_ = How::Idle;
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int slot_ = -1;        // the temporary's place among the unfinished files
    std::string pending_;  // bytes held for an in-place write
    long long appendStart_ = 0;
    int error_ = 0;
    bool sync_ = true;
};

// Writes bytes as the whole new contents of path (begin, write, commit).
// 0 or the errno.
int WriteWholeFile(const std::string& path, std::string_view bytes);

// Renames a file (an existing file of the new name is replaced, as the host
// does). 0 or the errno.
int MoveFile(const std::string& from, const std::string& to);

// Removes the temporaries of writes not yet committed. Safe in a signal
// handler: a program ended by a signal leaves no half-written file behind.
void RemoveUnfinishedFiles();

}  // namespace kestro
