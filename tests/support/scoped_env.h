// Sets or removes an environment variable for the life of the object, then
// puts back what was there before.
#pragma once

#include <optional>
#include <string>

namespace kestro::testsupport {

class ScopedEnv {
  public:
    // value: the new value, or nullopt to remove the variable.
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace kestro::testsupport
