// Sound effects on the host: square-wave tones through the Linux console's
// tone generator, else through the sound server (PulseAudio or PipeWire,
// by its pacat player). A player that hangs is stopped a few seconds after
// the sound should have ended.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"

namespace kestro {

class SoundPlayer {
  public:
    explicit SoundPlayer(bool consoleTone) : consoleTone_(consoleTone) {}
    // Plays the effect and returns when it is over; false when there is
    // nothing to play it on (the caller rings the bell instead).
    bool play(const std::vector<Tone>& tones);
    // Stops a console tone (on the way out).
    void silence();

    // Extra time the player gets beyond the sound's own length.
    static constexpr int kGraceMs = 3000;

  private:
    bool serverAnswers();
    bool playThroughServer(const std::vector<Tone>& tones);

    bool consoleTone_;
    int server_ = -1;  // -1 not yet known, 0 none, 1 present
    std::string pacat_;
};

// The full path of a program found on PATH; empty when there is none.
std::string FindOnPath(const std::string& program);

}  // namespace kestro
