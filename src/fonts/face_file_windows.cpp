#include <cstdio>

#include "fonts/face_file.h"
#include "text/wide_text.h"

namespace tarnic {
namespace {

unsigned long readStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  FILE* file = static_cast<FILE*>(stream->descriptor.pointer);
  if (_fseeki64(file, static_cast<long long>(offset), SEEK_SET) != 0) return 0;
  return count == 0 ? 0 : static_cast<unsigned long>(std::fread(buffer, 1, count, file));
}

// FreeType closes the stream with the face; the record is ours to free then.
void closeStream(FT_Stream stream) {
  std::fclose(static_cast<FILE*>(stream->descriptor.pointer));
  delete stream;
}

}  // namespace

FT_Error openFaceFile(FT_Library library, const std::string& file, FT_Long index, FT_Face* face) {
  FILE* opened = _wfopen(wideFromUtf8(file).c_str(), L"rb");
  if (!opened) return FT_Err_Cannot_Open_Resource;
  _fseeki64(opened, 0, SEEK_END);
  const long long size = _ftelli64(opened);
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(size);
  stream->descriptor.pointer = opened;
  stream->read = readStream;
  stream->close = closeStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // On failure FreeType has closed the stream already.
  return FT_Open_Face(library, &args, index, face);
}

}  // namespace tarnic
