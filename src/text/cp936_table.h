#pragma once
// Code page 936 from a table of our own (cp936_table.inc, made from the C library's
// converter by tools/make_cp936_table.cpp), for a platform whose C library has no such
// converter. It converts byte for byte as the converter does, invalid input included: a
// test compares the two over every double-byte code and every character.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnic::cp936table {

std::string toUtf8(std::string_view cp936);
std::string fromUtf8(std::string_view utf8);
size_t validUtf8Length(std::string_view utf8);

}  // namespace tarnic::cp936table
