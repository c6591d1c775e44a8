// Test support: an environment variable set for one test and put back after.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace qiv::test {

/// Sets (or, with no value, unsets) `name` and puts the old value back when
/// destroyed. Tests run one at a time in their process, so this is safe there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace qiv::test
