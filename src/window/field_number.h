#pragma once
// A number read from a field: when it cannot be read, the message names the field by its
// caption (marked TR_NOOP("field", …) where it is written) before the platform's own words
// ("延时:(ms)：'3ms' is not a valid integer value").

#include <string>

#include "text/errors.h"
#include "text/translation.h"

namespace tarnic {

template <typename Read>
auto fromField(const char* caption, Read read) {
  try {
    return read();
  } catch (const InputError& e) {
    throw InputError(withArgs(translate("window", "%1：%2"), {translate("field", caption), e.what()}));
  }
}

}  // namespace tarnic
