#pragma once
// Tcmd: the command object. Its catalogue holds the GPU commands (syntax, default,
// parameters and drawing of each); it reads command lines byte by byte as the module does,
// and executes them on its simulated screen.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "designer/gd.h"

namespace tarnic {

// One argument of a command line as the parameter editor shows it.
struct ParameterRow {
  std::string key;
  std::string value;
};

// What the parameter editor shows of a command line: the lines of its syntax help and one
// row for each argument, all in code page 936.
struct Parameters {
  std::vector<std::string> help;
  std::vector<ParameterRow> rows;
};

// One argument of a command line as the executor reads it: a number for an X, Y or int
// parameter, the bytes of a string (code page 936) for a str one.
struct Argument {
  int64_t number = 0;
  std::string text;
};
// A command line's arguments, one for each parameter of its command, in the same order.
using Arguments = std::vector<Argument>;

// A parameter descriptor's name and type: "x1" and "X" of "x1:X:左上角x坐标".
struct ParameterKind {
  std::string name, type;
};
ParameterKind parameterKind(std::string_view descriptor);

// What a command does on the screen with its arguments.
using DrawOperation = void (*)(Tgd& screen, const Arguments& arguments);

// One command of the catalogue, its texts in code page 936.
struct GpuCommand {
  std::string name;
  // The syntax help and the line that a command picked in the designer starts as; both ""
  // for a command that the editors do not offer (the module draws it all the same).
  std::string syntax;
  std::string defaultLine;
  // A descriptor "name:type:description" for each argument; the type is X, Y, int or str.
  std::vector<std::string> parameters;
  DrawOperation draw = nullptr;
  // The syntax and the descriptors as written (UTF-8 "designer" texts), which the help shows
  // translated.
  const char* syntaxSource = nullptr;
  const char* parametersSource = nullptr;

  bool offered() const { return !syntax.empty(); }
};

class Tcmd {
 public:
  // The simulator over `flash`.
  explicit Tcmd(const FlashImage& flash, int lcdWidth = kDefaultScreenWidth, int lcdHeight = kDefaultScreenHeight);

  // Every command the module draws, in the order the designer lists them; the same for
  // every Tcmd.
  static const std::vector<GpuCommand>& catalogue();
  // The command named exactly `name` (case matters), or nullptr.
  static const GpuCommand* findCommand(std::string_view name);

  void setResolution(int width, int height);
  int lcdWidth() const { return lcdWidth_; }
  int lcdHeight() const { return lcdHeight_; }
  Tgd& simulator() { return *simulator_; }
  const Tgd& simulator() const { return *simulator_; }

  // The reader. The name: the text before the first "(", else before the first ";", else
  // all of it.
  static std::string commandName(std::string_view text);
  // Reading starts at the 1-based byte `cursor` of `text`.
  void startReading(std::string_view text, int64_t cursor);
  int32_t readNumber();
  void readString();
  const std::string& stringArgument() const { return stringArgument_; }
  int64_t cursor() const { return cursor_; }

  // The syntax help of `line`'s command and its arguments, read by position as the
  // executor reads them. A name the catalogue does not know has no rows.
  Parameters loadParameters(std::string_view line);
  // `line`'s command rebuilt from `values`, one for each parameter in catalogue order (a
  // missing one counts as empty). Nothing in a string value is escaped and no ";" is added.
  std::string storeParameters(std::string_view line, const std::vector<std::string>& values) const;

  // Draws the first command of `line`; a name it does not know draws nothing. Throws
  // DrawError for a command that cannot be drawn.
  void execute(std::string_view line);
  // Reads `line`'s arguments by `command`'s parameters, as the module reads them; none when
  // there is no command.
  Arguments readArguments(std::string_view line, const GpuCommand* command);

 private:
  int byteAt(int64_t position) const;  // 1-based; -1 past the end

  int lcdWidth_, lcdHeight_;
  std::unique_ptr<Tgd> simulator_;
  std::string commandText_;
  int64_t cursor_ = 1;
  std::string stringArgument_;
};

}  // namespace tarnic
