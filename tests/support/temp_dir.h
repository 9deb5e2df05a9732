// A fresh directory for one test, removed with everything in it (also after
// a test made it read-only) when the object goes.
#pragma once

#include <string>

namespace kestro::testsupport {

class TempDir {
  public:
    // Under $TMPDIR (or /tmp); the name has no "." in it, so report names
    // typed into it get their extension added.
    TempDir();
    // At prefix + six random characters, e.g. "/tmp/kr" for a path short
    // enough to be typed into a file-name field.
    explicit TempDir(const std::string& prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;

  private:
    std::string path_;
};

}  // namespace kestro::testsupport
