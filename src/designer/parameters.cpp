// The parameter editor's view of a command line: its arguments read into rows of name and
// value, and the line written back from those rows.

#include "designer/cmdwork.h"
#include "text/bytes.h"
#include "text/cp936.h"

namespace tarnic {
namespace {

// A descriptor "name:type:description" split at ":" and at blanks alike, so a description
// with a blank in it yields extra fields and only its first word is shown.
std::vector<std::string> fieldsOf(std::string_view descriptor) {
  std::vector<std::string> fields(1);
  for (char c : descriptor) {
    if (c == ':' || c == ' ') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string field(const std::vector<std::string>& fields, size_t n) { return n < fields.size() ? fields[n] : ""; }

std::vector<std::vector<std::string>> descriptorsOf(const THashTable& catalogue, const std::string& name) {
  std::vector<std::vector<std::string>> descriptors;
  for (const std::string& line : splitLines(catalogue.get(name + "#P"))) descriptors.push_back(fieldsOf(line));
  return descriptors;
}

}  // namespace

Parameters Tcmd::loadParameters(std::string_view line) {
  const std::string name = commandName(line);
  startReading(line, int64_t(name.size()) + 2);
  Parameters p;
  p.help = {utf8ToCp936("语法描述:"), catalogue_.get(name + "#S") + utf8ToCp936("参数:")};
  for (const std::vector<std::string>& fields : descriptorsOf(catalogue_, name)) {
    const std::string key = field(fields, 0), type = field(fields, 1);
    p.help.push_back(key + ":" + field(fields, 2));
    if (type == "X" || type == "Y" || type == "int") {
      p.rows.push_back({key, std::to_string(readNumber())});
    } else if (type == "str") {
      readString();
      p.rows.push_back({key, stringArgument_});
    }
  }
  return p;
}

std::string Tcmd::storeParameters(std::string_view line, const std::vector<std::string>& values) const {
  const std::string name = commandName(line);
  std::string args;
  size_t i = 0;
  for (const std::vector<std::string>& fields : descriptorsOf(catalogue_, name)) {
    const std::string value = i < values.size() ? values[i] : "";
    ++i;
    // The comma is decided before the value: an empty first int adds nothing at all.
    if (!args.empty()) args += ',';
    const std::string type = field(fields, 1);
    if (type == "X" || type == "Y") {
      args += value.empty() ? "0" : value;
    } else if (type == "str") {
      args += "'" + value + "'";
    } else if (type == "int") {
      args += value;
    }
  }
  return args.empty() ? name : name + "(" + args + ")";
}

}  // namespace tarnic
