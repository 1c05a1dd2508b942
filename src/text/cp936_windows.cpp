// Code page 936 where the C library has no converter for it: from our own table, which
// converts byte for byte as the converter does.
#include "text/cp936.h"
#include "text/cp936_table.h"

namespace tarnic {

std::string cp936ToUtf8(std::string_view cp936) { return cp936table::toUtf8(cp936); }
std::string utf8ToCp936(std::string_view utf8) { return cp936table::fromUtf8(utf8); }
size_t validUtf8Length(std::string_view utf8) { return cp936table::validUtf8Length(utf8); }

}  // namespace tarnic
