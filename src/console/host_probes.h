// The answers of the real host to the console's questions about the
// machine: the kernel, this program, the user, directories, processor,
// memory and file systems. The terminal backend answers with these; the
// headless one does where a test has not set an answer of its own.
#pragma once

#include <string>

#include "console/console.h"
#include "console/host_info.h"

namespace kestro::hostprobe {

// The local time of day and date.
Clock Now();
// The clock read again and again (a command-line batch reads it for every
// case): the calendar time is worked out once per second.
class NowCache {
  public:
    Clock now();

  private:
    long second_ = 0;
    bool known_ = false;
    Clock clock_;
};

int OsVersion();
std::string ProgramPath();
std::string CurrentDirectory();
long FreeMemory();
std::string UserName();
int DirectoryStatus(const std::string& path);
ProcessorInfo Processor();
MemoryInfo Memory();
FileSystemInfo FileSystem(const std::string& directory);
DeviceInfo Devices();

}  // namespace kestro::hostprobe
