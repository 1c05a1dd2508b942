#pragma once
// What one CLI command gets: the opened workspace, its arguments and the output streams.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "text/cp936.h"
#include "text/errors.h"
#include "workspace/workspace.h"

namespace tarnic::cli {

struct CommandContext;

// A command as its usage shows it and as its arguments are read. The synopsis names the
// command and shows its options and operands; the command accepts exactly the options it
// shows, each with a value where the synopsis gives it one ("--jobs N"), else alone.
struct CliCommand {
  const char* synopsis;     // a line after "\n" goes on below the first
  const char* description;  // a "cli" text, its lines broken with "\n"; %1… are `defaults`
  void (*run)(CommandContext&);
  bool usesWorkspace = true;
  std::vector<std::string> (*defaults)() = nullptr;
};

// The options a synopsis shows: those that take a value, and those that stand alone.
struct SynopsisOptions {
  std::vector<std::string> withValue;
  std::vector<std::string> flags;
};
SynopsisOptions optionsOf(const CliCommand& command);
// The command's name: the synopsis's leading lower-case words ("image dump").
std::vector<std::string> nameOf(const CliCommand& command);
// Its lines of the usage: the synopsis, and the description from the 46th column on.
std::string usageLinesOf(const CliCommand& command);

// A command line that does not say what the command needs; the usage is printed with it.
class UsageError : public InputError {
 public:
  using InputError::InputError;
};

// The arguments after the command's name: `--name value` options and plain operands.
class Arguments {
 public:
  // The command's arguments, with the options its synopsis shows.
  explicit Arguments(const CommandContext& c);
  Arguments(const std::vector<std::string>& args, const SynopsisOptions& options);
  // `valueOptions` are the options accepted, each taking a value; `flags` stand alone.
  Arguments(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
            const std::vector<std::string>& flags = {});

  // The value given last, when the option is given more than once.
  std::optional<std::string> option(const std::string& name) const;
  // Every value given, in order.
  std::vector<std::string> values(const std::string& name) const;
  std::string required(const std::string& name) const;
  const std::vector<std::string>& operands() const { return operands_; }
  bool has(const std::string& flag) const { return flags_.count(flag) > 0; }

 private:
  std::map<std::string, std::vector<std::string>> options_;
  std::vector<std::string> operands_;
  std::set<std::string> flags_;
};

// A page number from the command line: 0 … 32768.
Page parsePage(const std::string& option, const std::string& text);
// The --baud given, or the default rate.
uint32_t baudOption(const Arguments& a);
// A whole number that may be negative.
int wholeNumber(const std::string& option, const std::string& text);
// The encoding an `option` names: "utf-8" (or "utf8"), "gbk" or "cp936", in either case.
SourceEncoding encodingOption(const std::string& option, const std::string& name);
// A screen size given as --resolution WIDTHxHEIGHT.
std::pair<int, int> resolutionOption(const std::string& text);

struct CommandContext {
  Workspace& workspace;
  std::vector<std::string> args;  // after the command's name
  std::ostream& out;
  std::ostream& err;
  bool changed = false;  // the workspace must be saved when the command succeeds
  int status = 0;        // the exit status of a command that ended normally
  // Once the workspace is saved; a failure it throws is reported like the command's own.
  std::function<void()> afterSave{};
  const CliCommand* command = nullptr;  // the command running
};

// The commands that work on the workspace alone, each defined beside the code that runs it.
extern const CliCommand kImageInfoCommand, kImageDumpCommand, kImageWriteCommand, kBuildCommand, kDiffCommand,
    kMemoryCommand, kGlyphCommand, kFontsExtractCommand, kFontsFullCommand, kFontsAsciiCommand, kPicturesCommand,
    kPictureCommand, kCoverageCommand, kExportCCommand;

}  // namespace tarnic::cli
