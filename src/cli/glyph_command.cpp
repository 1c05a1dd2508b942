/*
 * Draws a character as a framed window of text and lists the bytes it produces. The options fill a
 * GlyphRequest, and a value refused here ends the command before drawing starts. renderGlyph then
 * works on a local bitmap, production state and flash image, so the workspace stays as it was and
 * is not marked changed.
 */
#include <cstdio>

#include "cli/command_context.h"
#include "fonts/glyph_rasterizer.h"
#include "text/cp936.h"
#include "text/translation.h"

namespace tarnic::cli {
void glyph(CommandContext& c) {
  const Arguments a(c);
  if (a.operands().size() != 1) throw UsageError(translate("cli", "glyph 只要一个 TEXT"));
  GlyphRequest r;
  r.dotSize = wholeNumber("--size", a.required("--size"));
  if (r.dotSize != 12 && r.dotSize != 16 && r.dotSize != 24 && r.dotSize != 32 && r.dotSize != 48 && r.dotSize != 64) {
    throw UsageError(translate("cli", "--size：点阵大小是 12、16、24、32、48、64 之一"));
  }
  r.face = a.option("--face").value_or(kDefaultFace);
  r.height = wholeNumber("--height", a.option("--height").value_or(std::to_string(r.dotSize)));
  const std::string type = a.option("--type").value_or("fixed");
  if (type != "fixed" && type != "proportional") throw UsageError(translate("cli", "--type：fixed 或 proportional"));
  r.proportional = type == "proportional";
  r.width = wholeNumber("--width", a.option("--width").value_or("0"));
  r.x = wholeNumber("--x", a.option("--x").value_or("0"));
  r.y = wholeNumber("--y", a.option("--y").value_or("0"));
  r.text = utf8ToCp936(a.operands().front());

  FontLibrary fonts;
  WorkBitmap bitmap;
  // The cursor starts at byte 0 of the empty local image, so after rendering its value is also the
  // number of bytes to read back below.
  ProductionState production{true, ByteOffset{0}};
  FlashImage flash;
  const GlyphRender g = renderGlyph(fonts, r, bitmap, production, flash);

  // Both loops run from 0 to size + 1 to take in the frame: a 24 by 24 glyph prints as 26 rows of
  // 26 characters.
  for (int y = 0; y <= g.height + 1; ++y) {
    for (int x = 0; x <= g.width + 1; ++x) c.out << (bitmap.ink(x, y) ? '#' : '.');
    c.out << '\n';
  }
  c.out << "advance " << g.advance << " cell " << g.cellHeight << " width " << g.width << " height " << g.height
        << '\n';
  const auto bytes = flash.read(ByteOffset{0}, production.writeCursor.value);
  for (size_t i = 0; i < bytes.size(); ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
    // A height of 24 gives 24 bytes to a line; the last byte ends its line even when the line is
    // short.
    c.out << hex << ((i + 1) % (size_t(g.height) / 8 * 8) == 0 || i + 1 == bytes.size() ? '\n' : ' ');
  }
}

const CliCommand kGlyphCommand{
    "glyph --size D [--face F] [--height H] [--width W] [--x X] [--y Y]\n"
    "[--type fixed|proportional] TEXT",
    TR_NOOP("cli",
            "像字体任务那样画一个字符：带框的窗口\n"
            "（'#' 为笔画）及其字节"),
    glyph, false};

}  // namespace tarnic::cli
