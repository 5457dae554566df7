// Arguments splits a subcommand's arguments into options ("--name value" or
// "--name" alone for a flag) and positional arguments, and reports misuse as
// UsageError, which main turns into a usage message and exit code 2. "--help"
// anywhere asks for the usage instead: Positional then throws HelpRequest,
// which main prints on standard output with exit code 0.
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

// The usage a subcommand was asked for with --help.
class HelpRequest final : public std::runtime_error {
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

  // The positional arguments; throws UsageError unless there are exactly
  // `count`, and HelpRequest with `usage` when --help was given. Every
  // subcommand calls it before it does anything.
  const std::vector<std::string>& Positional(size_t count, const char* usage) const;

 private:
  bool m_helpRequested = false;
  std::map<std::string, std::string> m_values;
  std::set<std::string> m_flags;
  std::vector<std::string> m_positional;
};

// Runs `command`, turning VblError and UsageError into a message on standard
// error and the exit codes 1 and 2, and HelpRequest into the usage on
// standard output and exit code 0.
int RunReportingErrors(const char* name, int (*command)(const std::vector<std::string>&),
                       const std::vector<std::string>& args);

}  // namespace vbl::cli
