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

#include "text/errors.h"
#include "workspace/workspace.h"

namespace tarnic::cli {

// A command line that does not say what the command needs; the usage is printed with it.
class UsageError : public InputError {
 public:
  using InputError::InputError;
};

// The arguments after the command's name: `--name value` options and plain operands.
class Arguments {
 public:
  // `valueOptions` are the options that this command accepts, each taking a value;
  // `flags` are those that stand alone.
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
// A whole number that may be negative.
int wholeNumber(const std::string& option, const std::string& text);
// The simulated screen's size unless --resolution says otherwise, as the designer starts.
inline constexpr const char* kDefaultResolution = "320x240";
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
};

void imageInfo(CommandContext& c);
void diff(CommandContext& c);
void build(CommandContext& c);
void imageDump(CommandContext& c);
void imageWrite(CommandContext& c);
void memory(CommandContext& c);
void glyph(CommandContext& c);
void fontsExtract(CommandContext& c);
void fontsFull(CommandContext& c);
void fontsAscii(CommandContext& c);
void pictures(CommandContext& c);
void picture(CommandContext& c);
// Only where the serial port is built in:
void send(CommandContext& c);
void upload(CommandContext& c);
void render(CommandContext& c);
void coverage(CommandContext& c);
void replay(CommandContext& c);
void sniff(CommandContext& c);

}  // namespace tarnic::cli
