// What a child process starts with when it is spawned: posix_spawn's file
// actions and attributes, released on every way out, and the signal state
// every child of the program gets.
#pragma once

#include <signal.h>
#include <spawn.h>

namespace kestro {

class SpawnSetup {
  public:
    SpawnSetup() {
        actionsOk_ = ::posix_spawn_file_actions_init(&actions_) == 0;
        attrOk_ = ::posix_spawnattr_init(&attr_) == 0;
    }
    ~SpawnSetup() {
        if (actionsOk_) ::posix_spawn_file_actions_destroy(&actions_);
        if (attrOk_) ::posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    bool ok() const { return actionsOk_ && attrOk_; }
    posix_spawn_file_actions_t* actions() { return &actions_; }
    posix_spawnattr_t* attr() { return &attr_; }

    // The child starts with every signal at its default action and nothing
    // blocked, whatever the program had arranged; with ownGroup, in a
    // process group of its own (so that the whole of it can be stopped).
    void defaultSignals(bool ownGroup) {
        sigset_t defaults, none;
        sigfillset(&defaults);
        sigemptyset(&none);
        ::posix_spawnattr_setsigdefault(&attr_, &defaults);
        ::posix_spawnattr_setsigmask(&attr_, &none);
        int flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
        if (ownGroup) {
            ::posix_spawnattr_setpgroup(&attr_, 0);
            flags |= POSIX_SPAWN_SETPGROUP;
        }
        ::posix_spawnattr_setflags(&attr_, static_cast<short>(flags));
    }

  private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attr_{};
    bool actionsOk_ = false, attrOk_ = false;
};

}  // namespace kestro
