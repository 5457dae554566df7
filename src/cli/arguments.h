// Arguments splits a subcommand's arguments into options ("--name value" or
// "--name" alone for a flag) and positional arguments, and reports misuse as
// UsageError, which main turns into a usage message and exit code 2.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vbl::cli {

class UsageError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Arguments final {
 public:
  // `valueOptions` take a value; `flags` do not. Any other "--name" is a
  // usage error.
  Arguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
            const std::set<std::string>& flags = {});

  std::optional<std::string> Value(const std::string& name) const;
  std::string Required(const std::string& name) const;
  // The option's value as an integer; `fallback` when it is not given.
  int Integer(const std::string& name, int fallback) const;
  bool Flag(const std::string& name) const { return m_flags.count(name) > 0; }

  // The positional arguments; throws unless there are exactly `count`.
  const std::vector<std::string>& Positional(size_t count, const char* usage) const;
  // The positional arguments; throws when there are fewer than `count`.
  const std::vector<std::string>& PositionalAtLeast(size_t count, const char* usage) const;

 private:
  std::map<std::string, std::string> m_values;
  std::set<std::string> m_flags;
  std::vector<std::string> m_positional;
};

// Runs `command`, turning VblError and UsageError into a message on standard
// error and the exit codes 1 and 2.
int RunReportingErrors(const char* name, int (*command)(const std::vector<std::string>&),
                       const std::vector<std::string>& args);

}  // namespace vbl::cli
