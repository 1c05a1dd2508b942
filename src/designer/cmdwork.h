#pragma once
// Tcmd: the command object. It holds the catalogue of the GPU commands (syntax, default
// and parameters of each), reads command lines byte by byte as the module does, and
// executes them on its simulated screen.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "designer/gd.h"
#include "designer/hashtable.h"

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

class Tcmd {
 public:
  // Builds the catalogue and the simulator over `flash`.
  explicit Tcmd(const FlashImage& flash, int lcdWidth = 320, int lcdHeight = 240);

  void buildCatalogue();
  // `parameters` separates its descriptor lines with "|".
  void addCommand(std::string_view name, std::string_view syntax, std::string_view parameters,
                  std::string_view defaultCommand);
  const THashTable& catalogue() const { return catalogue_; }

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

 private:
  int byteAt(int64_t position) const;  // 1-based; -1 past the end

  int lcdWidth_, lcdHeight_;
  std::unique_ptr<Tgd> simulator_;
  std::string commandText_;
  int64_t cursor_ = 1;
  std::string stringArgument_;
  THashTable catalogue_;
};

}  // namespace tarnic
