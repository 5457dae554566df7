/*
 * Sorts a command's arguments into flags, options with values and positionals, and turns a
 * command's exceptions into exit codes. The constructor does the sorting once, against the names
 * it is given, and the accessors read the result. A request for help is only noted there and is
 * thrown as HelpRequest when the command asks for its positionals. RunReportingErrors catches what
 * the command throws and returns 0 for help, 2 for wrong usage and 1 for other errors.
 */
#include "cli/arguments.h"

#include <charconv>
#include <cstdio>

#include "core/base/error.h"

namespace vbl::cli {

Arguments::Arguments(const std::vector<std::string>& args,
                     const std::set<std::string>& valueOptions, const std::set<std::string>& flags) {
  // Help wins over any mistake elsewhere in the list. Nothing else is stored then, so a command
  // must ask for its positionals before it calls Required, which would report a missing option
  // instead.
  for (const std::string& a : args) {
    if (a == "--help") {
      m_helpRequested = true;
      return;
    }
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A bare "--" and single-dash words such as "-x" count as positionals.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      const std::string name = a.substr(2);
      if (flags.count(name)) {
        m_flags.insert(name);
      } else if (valueOptions.count(name)) {
        if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
        // The next argument is taken as it stands, even if it starts with "--". A repeated option
        // keeps its last value.
        m_values[name] = args[++i];
      } else {
        throw UsageError("unknown option " + a);
      }
    } else {
      m_positional.push_back(a);
    }
  }
}

std::optional<std::string> Arguments::Value(const std::string& name) const {
  const auto it = m_values.find(name);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

std::string Arguments::Required(const std::string& name) const {
  const auto value = Value(name);
  if (!value) throw UsageError("option --" + name + " is required");
  return *value;
}

int Arguments::Integer(const std::string& name, int fallback) const {
  const auto value = Value(name);
  if (!value) return fallback;
  int n = 0;
  const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), n);
  // The whole value must be a number in int's range: "12x" stops before the x and is refused, as
  // is an empty value. Only an absent option gives the fallback.
  if (value->empty() || ec != std::errc() || end != value->data() + value->size()) {
    throw UsageError("option --" + name + " needs a number, not \"" + *value + "\"");
  }
  return n;
}

const std::vector<std::string>& Arguments::Positional(size_t count, const char* usage) const {
  if (m_helpRequested) throw HelpRequest(std::string("usage: vbl ") + usage);
  if (m_positional.size() != count) throw UsageError(std::string("usage: vbl ") + usage);
  return m_positional;
}

const std::vector<std::string>& Arguments::PositionalAtLeast(size_t count, const char* usage) const {
  if (m_helpRequested) throw HelpRequest(std::string("usage: vbl ") + usage);
  if (m_positional.size() < count) throw UsageError(std::string("usage: vbl ") + usage);
  return m_positional;
}

int RunReportingErrors(const char* name, int (*command)(const std::vector<std::string>&),
                       const std::vector<std::string>& args) {
  try {
    return command(args);
  } catch (const HelpRequest& e) {
    std::printf("%s\n", e.what());
    return 0;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "vbl %s: %s\n", name, e.what());
    return 2;
  } catch (const VblError& e) {
    std::fprintf(stderr, "vbl %s: %s\n", name, e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vbl %s: %s\n", name, e.what());
    return 1;
  }
}

}  // namespace vbl::cli
