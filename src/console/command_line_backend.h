// The console of a calculator answered from the command line: no screen
// and no keyboard (the screen stays in the model, the answers come through
// the calculator's declared questions), but the clock, the user and the
// memory are the real host's, so that dates and the system summary are
// today's and this machine's.
#pragma once

#include <string>

#include "console/headless.h"
#include "console/host_probes.h"

namespace kestro {

class CommandLineBackend : public HeadlessBackend {
  public:
    CommandLineBackend();
    Clock now() override;
    std::string userName() override;
    long freeMemory() override;

  private:
    hostprobe::NowCache clock_;
};

}  // namespace kestro
