// CMYK and YCCK JPEGs through libjpeg's own interface, which TurboJPEG's does not reach
// (Adobe's marker left out, plain CMYK stored).
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// After <cstdio>: it takes FILE from there.
#include <jpeglib.h>

#include "support/picture_writer.h"

namespace tarnic::test {

std::string encodeCmykJpeg(int width, int height, const std::vector<uint8_t>& cmyk, CmykJpegOptions options) {
  jpeg_compress_struct c{};
  jpeg_error_mgr errors{};
  c.err = jpeg_std_error(&errors);
  errors.error_exit = [](j_common_ptr) { throw std::runtime_error("cannot encode a test CMYK JPEG"); };
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(width);
  c.image_height = JDIMENSION(height);
  c.input_components = 4;
  c.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, options.ycck ? JCS_YCCK : JCS_CMYK);
  c.write_Adobe_marker = options.adobe ? TRUE : FALSE;
  jpeg_set_quality(&c, 100, TRUE);
  for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(cmyk.data() + size_t(c.next_scanline) * size_t(width) * 4);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  jpeg_destroy_compress(&c);
  free(out);
  return bytes;
}

}  // namespace tarnic::test
