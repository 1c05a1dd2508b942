#pragma once
// A BMP file of the common kinds as 8-bit RGB: uncompressed 24- and 32-bit pixels (with or
// without bit fields), and 1-, 4- and 8-bit pixels through a palette, stored bottom-up or
// top-down. A kind it does not read is refused with a message that names it.

#include <string>
#include <string_view>

#include "pictures/picture_conversion.h"

namespace tarnic {

// `bytes` is the file's contents, `name` names it in messages. Throws InputError.
Picture decodeBmp(std::string_view bytes, const std::string& name);

}  // namespace tarnic
