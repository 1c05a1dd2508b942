#pragma once
// The PNG reader and writer of the stb headers, built once in stb_codecs.cpp: the reader
// for PNG alone, from memory, so that no other format's code is reachable from a file.

#include <stb_image.h>
#include <stb_image_write.h>
