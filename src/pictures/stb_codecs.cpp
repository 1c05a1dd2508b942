// The one place the stb codecs are compiled. Their settings must match stb_codecs.h's users.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "pictures/stb_codecs.h"
