#include "text/translation.h"

#include <mutex>
#include <utility>
#include <vector>

namespace tarnic {
namespace {

Translator& installed() {
  static Translator translator;
  return translator;
}

// The build's worker threads translate their report lines too; the translator behind is not
// documented to take lookups from several threads at once.
std::mutex& lookups() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void setTranslator(Translator translator) {
  const std::lock_guard lock(lookups());
  installed() = std::move(translator);
}

std::string translate(const char* context, const char* source) {
  const std::lock_guard lock(lookups());
  const Translator& translator = installed();
  return translator ? translator(context, source) : std::string(source);
}

std::string withArgs(std::string_view pattern, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  std::string out;
  out.reserve(pattern.size() + 16 * values.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      if (n < values.size()) {
        out += values[n];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace tarnic
