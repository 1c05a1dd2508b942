/*
 * Keeps keys and values in two lists matched by position; put and get both go through find, so a
 * key occurs once and its value has the same index.
 */
#include "designer/hashtable.h"

#include "text/errors.h"
#include "text/numbers.h"

namespace tarnic {

int THashTable::find(std::string_view key) const {
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return int(i);
  }
  return -1;
}

void THashTable::put(std::string_view key, std::string_view value) {
  const int at = find(key);
  if (at >= 0) {
    values_[size_t(at)] = value;
  } else {
    keys_.emplace_back(key);
    values_.emplace_back(value);
  }
}

std::string THashTable::get(std::string_view key) const {
  const int at = find(key);
  return at >= 0 ? values_[size_t(at)] : std::string();
}

int64_t THashTable::getInt(std::string_view key) const {
  const std::string value = get(key);
  if (value.empty()) return 0;
  const bool negative = value[0] == '-';
  const auto magnitude = parseDecimal(std::string_view(value).substr(negative || value[0] == '+' ? 1 : 0));
  // The bound is the same for both signs, so -9223372036854775808 is refused too, and the negation
  // below cannot overflow.
  if (!magnitude || *magnitude > uint64_t(INT64_MAX)) {
    throw InputError("'" + value + "' is not a valid integer value");
  }
  return negative ? -int64_t(*magnitude) : int64_t(*magnitude);
}

}  // namespace tarnic
