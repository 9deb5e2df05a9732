// A backend for running the program without a screen on behalf of a
// caller that answers its questions: the screen stays in the model, the
// keys come from the caller when the program waits for them, and the
// clock, the user and the files are the real host's.
#pragma once

#include <functional>
#include <string>

#include "console/headless.h"

namespace kestro {

class AnsweringBackend : public HeadlessBackend {
  public:
    AnsweringBackend();
    ~AnsweringBackend() override;
    AnsweringBackend(const AnsweringBackend&) = delete;
    AnsweringBackend& operator=(const AnsweringBackend&) = delete;

    // A new private directory for files the run writes, removed with the
    // backend; short enough to be typed into a 28-character file-name
    // field. Empty when none could be made.
    std::string scratchDirectory();
    // The bytes of a file in that directory; false when it cannot be read.
    bool readScratchFile(const std::string& name, std::string& bytes) const;

    // Called whenever the program waits for input and no key is queued.
    // It queues more keys (keys()/type()) or throws to end the run; when
    // it queues nothing the run ends with ScriptExhausted.
    std::function<void()> onWait;

    InputEvent waitInput(int timeoutMs) override;
    // As on a terminal, keys queued but not yet read are dropped.
    void flushInput() override;
    Clock now() override;
    std::string userName() override;
    long freeMemory() override;

  private:
    std::string scratch_;
};

}  // namespace kestro
