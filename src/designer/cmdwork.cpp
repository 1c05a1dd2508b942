/*
 * Turns GPU command lines into drawing calls on a simulated screen. A constant table ties each
 * command name to its help texts, its parameter descriptors and a small drawing function, and the
 * catalogue converts that table once to code page 936 for every Tcmd to share. To execute a line,
 * its name is looked up, its arguments are read in descriptor order, and the drawing function
 * picks them by index. The byte reader keeps its text, cursor and last string in the object, so
 * startReading has to come before readNumber and readString.
 */
#include "designer/cmdwork.h"

#include "text/bytes.h"
#include "text/cp936.h"
#include "text/translation.h"

namespace tarnic {
namespace {

// The longest string argument, in bytes (an escape and its byte count as one).
constexpr int kStringBytes = 103;

// The parameter lists of the catalogue, "|" between descriptors (UTF-8 here).
constexpr const char* kText = TR_NOOP(
    "designer", "x1:X:左上角x坐标|y1:Y:左上角y坐标|str:str:要显示的字符串|c:int:颜色号|lx:X:限制的右边框X位置,可省");
constexpr const char* kColour = TR_NOOP("designer", "c:int:颜色号");
constexpr const char* kParagraph = TR_NOOP(
    "designer",
    "x1:X:左上角x坐标|y1:Y:左上角y坐标|x2:X:段落右边结束X坐标|lw:int:行间距|str:str:要显示的字符串|c:int:颜色号");
constexpr const char* kPicture = TR_NOOP("designer", "x1:X:左上角x坐标|y1:Y:左上角y坐标|pn:int:第几幅图片");
// Shared by BOX, BOXF and PL, so a change of order here must be matched in all three drawing
// functions.
constexpr const char* kCorners =
    TR_NOOP("designer", "x1:X:左上角x坐标|y1:Y:左上角y坐标|x2:X:右下角x坐标|y2:Y:右下角y坐标|c:int:颜色号");
constexpr const char* kCircle = TR_NOOP("designer", "x1:X:圆心x坐标|y1:Y:圆心y坐标|r:int:半径|c:int:颜色号");
constexpr const char* kPaletteEntry = TR_NOOP("designer", "c:int:颜色号|color:int:0~65535 64K颜色值");
constexpr const char* kPoint = TR_NOOP("designer", "x1:X:x坐标|y1:Y:y坐标|c:int:颜色号");
constexpr const char* kIcon = TR_NOOP(
    "designer",
    "x1:X:左上角x坐标|y1:Y:左上角y坐标|pn:int:第几幅图片|xn:int:这幅图片横向有几个图标|yn:int:这幅图片纵向有几个图标|"
    "n:int:显示第几个图标(编号先横后竖，从0开始依次编号)");
constexpr const char* kBackground = TR_NOOP(
    "designer", "m:int:背景图序号，每个界面允许8个背景图，0~7|x1:X:左上角x坐标|y1:Y:左上角y坐标|pn:int:第几幅图片");
constexpr const char* kOverlayText = TR_NOOP(
    "designer",
    "m:int:背景图序号，每个界面允许8个背景图，0~7|x1:X:左上角x坐标|y1:Y:左上角y坐标|str:str:要显示的字符串|c:int:"
    "颜色号|lx:X:限制的右边框X位置,可省");

// What each command draws, from its arguments in the order of its parameters.
void clearScreen(Tgd& g, const Arguments& a) { g.clearScreen(a[0].number); }
void setBackgroundColour(Tgd& g, const Arguments& a) { g.setBackgroundColour(a[0].number); }
// gpuToColor masks the value to 16 bits: SCC(1,65535) makes entry 1 0xFFF8FCF8, and 70000
// (0x11170) counts as 0x1170.
void setPaletteEntry(Tgd& g, const Arguments& a) { g.setPaletteEntry(a[0].number, uint32_t(a[1].number)); }
void point(Tgd& g, const Arguments& a) { g.drawPoint(a[0].number, a[1].number, a[2].number); }
void line(Tgd& g, const Arguments& a) { g.drawLine(a[0].number, a[1].number, a[2].number, a[3].number, a[4].number); }
void box(Tgd& g, const Arguments& a) { g.drawBox(a[0].number, a[1].number, a[2].number, a[3].number, a[4].number); }
// BOXF(0,0,100,100,1) fills 0 to 99 both ways, whereas BOX with the same corners also draws on
// column and row 100.
void filledBox(Tgd& g, const Arguments& a) {
  g.fillBox(a[0].number, a[1].number, a[2].number, a[3].number, a[4].number);
}
void circle(Tgd& g, const Arguments& a) { g.drawCircle(a[0].number, a[1].number, a[2].number, a[3].number); }
void filledCircle(Tgd& g, const Arguments& a) { g.fillCircle(a[0].number, a[1].number, a[2].number, a[3].number); }
void picture(Tgd& g, const Arguments& a) { g.drawPicture(a[0].number, a[1].number, a[2].number); }
void icon(Tgd& g, const Arguments& a) {
  g.drawIcon(a[0].number, a[1].number, a[2].number, a[3].number, a[4].number, a[5].number);
}
// Besides drawing the picture, this fills the slot that later overlay text looks up. Slot numbers
// wrap modulo 8, so 9 means slot 1.
void background(Tgd& g, const Arguments& a) { g.recordBackground(a[0].number, a[1].number, a[2].number, a[3].number); }

template <int Size>
void text(Tgd& g, const Arguments& a) {
  // An lx of 0 reaches drawText unchanged and means no limit there.
  g.drawText(Size, a[0].number, a[1].number, a[2].text, a[3].number, a[4].number);
}

template <int Size>
void paragraph(Tgd& g, const Arguments& a) {
  g.drawParagraph(Size, a[0].number, a[1].number, a[2].number, a[3].number, a[4].text, a[5].number);
}

template <int Size>
void overlayText(Tgd& g, const Arguments& a) {
  // The slot number comes first in these commands, so each index is one higher than in text<Size>.
  // With x = 10 on a 320-pixel screen, an lx of 0 becomes 320 and an lx of 200 stays.
  const int64_t x = a[1].number, y = a[2].number;
  // A right limit that is not right of the text is the screen's right edge.
  const int64_t rightLimit = a[5].number <= x ? g.width() : a[5].number;
  if constexpr (Size == 12) {
    // 12-dot glyphs have no overlay form (two bytes a column, and no single-byte glyphs
    // in the 12-dot font): PS12 draws as DS12 does, opaque.
    g.drawText(12, x, y, a[3].text, a[4].number, rightLimit);
  } else {
    g.drawOverlayText(Size, a[0].number, x, y, a[3].text, a[4].number, rightLimit);
  }
}

// The catalogue as written here, its texts in UTF-8.
struct CommandSource {
  const char* name;
  const char* syntax;  // nullptr, with no default either: the editors do not offer it
  const char* defaultLine;
  const char* parameters;  // "|" between descriptors
  // Must agree with `parameters` in number and order, since it indexes the arguments without
  // checking how many there are.
  DrawOperation draw;
};

constexpr CommandSource kCommands[] = {
    {"DS12", TR_NOOP("designer", "显示12点阵汉字:DS12(x1,y1,str,c,lx);"), "DS12(0,0,'要显示的字符串',1)", kText,
     text<12>},
    {"DS16", TR_NOOP("designer", "显示16点阵汉字:DS16(x1,y1,str,c,lx);"), "DS16(0,0,'要显示的字符串',1)", kText,
     text<16>},
    {"DS24", TR_NOOP("designer", "显示24点阵汉字:DS24(x1,y1,str,c,lx);"), "DS24(0,0,'要显示的字符串',1)", kText,
     text<24>},
    {"DS32", TR_NOOP("designer", "显示32点阵汉字:DS32(x1,y1,str,c,lx);"), "DS32(0,0,'要显示的字符串',1)", kText,
     text<32>},
    {"DS48", TR_NOOP("designer", "显示48点阵汉字:DS48(x1,y1,str,c,lx);"), "DS48(0,0,'要显示的字符串',1)", kText,
     text<48>},
    {"DS64", TR_NOOP("designer", "显示64点阵汉字:DS64(x1,y1,str,c,lx);"), "DS64(0,0,'要显示的字符串',1)", kText,
     text<64>},
    {"CLS", TR_NOOP("designer", "清屏:CLS(c);"), "CLS(0)", kColour, clearScreen},
    {"BS12", TR_NOOP("designer", "显示12点阵汉字段落:BS12(x1,y1,x2,lw,str,c);"), "BS12(0,0,219,4,'要显示的字符串',1)",
     kParagraph, paragraph<12>},
    {"BS16", TR_NOOP("designer", "显示16点阵汉字段落:BS16(x1,y1,x2,lw,str,c);"), "BS16(0,0,219,4,'要显示的字符串',1)",
     kParagraph, paragraph<16>},
    {"BS24", TR_NOOP("designer", "显示24点阵汉字段落:BS24(x1,y1,x2,lw,str,c);"), "BS24(0,0,219,4,'要显示的字符串',1)",
     kParagraph, paragraph<24>},
    {"PIC", TR_NOOP("designer", "显示一副图片:PIC(x1,y1,pn);"), "PIC(0,0,1)", kPicture, picture},
    {"BOX", TR_NOOP("designer", "画一个方框:BOX(x1,y1,x2,y2,c);"), "BOX(0,0,100,100,1)", kCorners, box},
    {"BOXF", TR_NOOP("designer", "画一个实心方框:BOXF(x1,y1,x2,y2,c);"), "BOXF(0,0,100,100,1)", kCorners, filledBox},
    {"CIR", TR_NOOP("designer", "画一个空心园:CIR(x1,y1,r,c);"), "CIR(100,100,50,1)", kCircle, circle},
    {"CIRF", TR_NOOP("designer", "画一个实心园:CIRF(x1,y1,r,c);"), "CIRF(100,100,50,1)", kCircle, filledCircle},
    {"SCC", TR_NOOP("designer", "设置一个颜色:SCC(c,color);"), "SCC(1,65535)", kPaletteEntry, setPaletteEntry},
    {"SBC", TR_NOOP("designer", "设置背景:SBC(c);"), "SBC(1)", kColour, setBackgroundColour},
    {"PS", TR_NOOP("designer", "画一个点:PS(x1,y1,c);"), "PS(0,0,1)", kPoint, point},
    {"PL", TR_NOOP("designer", "画一条线:PL(x1,y1,x2,y2,c);"), "PL(0,0,100,100,1)", kCorners, line},
    {"ICON", TR_NOOP("designer", "图标组中截取一个图标显示:ICON(x1,y1,pn,xn,yn,n);"), "ICON(0,0,10,11,1,0);", kIcon,
     icon},
    {"BPIC", TR_NOOP("designer", "定义且显示一副背景图片:BPIC(m,x1,y1,pn);"), "BPIC(1,0,0,1)", kBackground, background},
    {"PS16", TR_NOOP("designer", "叠加显示16点阵汉字:PS16(m,x1,y1,str,c,lx);"), "PS16(1,0,0,'要显示的字符串',1)",
     kOverlayText, overlayText<16>},
    {"PS24", TR_NOOP("designer", "叠加显示24点阵汉字:PS24(m,x1,y1,str,c,lx);"), "PS24(1,0,0,'要显示的字符串',1)",
     kOverlayText, overlayText<24>},
    {"PS32", TR_NOOP("designer", "叠加显示32点阵汉字:PS32(m,x1,y1,str,c,lx);"), "PS32(1,0,0,'要显示的字符串',1)",
     kOverlayText, overlayText<32>},
    {"PS48", TR_NOOP("designer", "叠加显示48点阵汉字:PS48(m,x1,y1,str,c,lx);"), "PS48(1,0,0,'要显示的字符串',1)",
     kOverlayText, overlayText<48>},
    {"PS64", TR_NOOP("designer", "叠加显示64点阵汉字:PS64(m,x1,y1,str,c,lx);"), "PS64(1,0,0,'要显示的字符串',1)",
     kOverlayText, overlayText<64>},
    // The module draws PS12 too, but the designer has no button for it.
    {"PS12", nullptr, nullptr, kOverlayText, overlayText<12>},
};

}  // namespace

// The simulator keeps a reference to `flash`, not a copy, so the flash image must outlive this
// object.
Tcmd::Tcmd(const FlashImage& flash, int lcdWidth, int lcdHeight)
    : lcdWidth_(lcdWidth), lcdHeight_(lcdHeight), simulator_(std::make_unique<Tgd>(flash, lcdWidth, lcdHeight)) {}

const std::vector<GpuCommand>& Tcmd::catalogue() {
  // Built on the first call and never changed afterwards, which keeps pointers to its elements
  // valid.
  static const std::vector<GpuCommand> commands = [] {
    // A null text becomes "", which is what makes offered() false for PS12.
    auto cp936 = [](const char* utf8) { return utf8 ? utf8ToCp936(utf8) : std::string(); };
    std::vector<GpuCommand> out;
    for (const CommandSource& c : kCommands) {
      // Turning "|" into line ends lets splitLines cut the list: kText gives five descriptors,
      // kColour one. The last two fields point at the string literals themselves, which live as
      // long as the program.
      out.push_back({c.name, cp936(c.syntax), cp936(c.defaultLine),
                     splitLines(replaceAll(cp936(c.parameters), "|", "\r\n")), c.draw, c.syntax, c.parameters});
    }
    return out;
  }();
  return commands;
}

const GpuCommand* Tcmd::findCommand(std::string_view name) {
  for (const GpuCommand& command : catalogue()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

void Tcmd::setResolution(int width, int height) {
  lcdWidth_ = width;
  lcdHeight_ = height;
  // The simulator holds its own size, so both must change together. Its screen is refilled with
  // black, but palette and background slots stay.
  simulator_->setResolution(width, height);
}

std::string Tcmd::commandName(std::string_view text) {
  size_t end = text.find('(');
  if (end == std::string_view::npos) end = text.find(';');
  // With neither mark, `end` is npos and substr takes the whole text. Spaces are kept, so "
  // CLS(0)" gives " CLS", which findCommand does not match.
  return std::string(text.substr(0, end));
}

void Tcmd::startReading(std::string_view text, int64_t cursor) {
  // Copies the text, so the caller's buffer need not outlive the reading.
  commandText_ = text;
  cursor_ = cursor;
}

int Tcmd::byteAt(int64_t position) const {
  // The cast keeps bytes of 0x80 and above positive; as a signed char, 0xFF would look like the -1
  // for "no byte".
  return position >= 1 && position <= int64_t(commandText_.size()) ? uint8_t(commandText_[size_t(position - 1)]) : -1;
}

int32_t Tcmd::readNumber() {
  int32_t value = 0;
  // Five digits cap the value at 99999, well within int32_t. From "123456," this returns 12345 and
  // steps over the 6, so the next read starts at the comma. An empty argument gives 0 and still
  // uses up its separator.
  for (int digits = 0; digits < 5; ++digits) {
    const int b = byteAt(cursor_);
    if (b < '0' || b > '9') break;
    value = value * 10 + (b - '0');
    ++cursor_;
  }
  ++cursor_;  // the separator that ended the number, or its sixth digit
  return value;
}

void Tcmd::readString() {
  // For 'AB',1 read from the first quote, the cursor ends on the 1.
  ++cursor_;  // the opening quote, whatever stands there
  stringArgument_.clear();
  // The limit also ends a string that has no closing quote. After 103 turns without meeting one,
  // the cursor stays where it is and no separator is skipped.
  for (int i = 0; i < kStringBytes; ++i) {
    int b = byteAt(cursor_++);
    if (b == '\'') {
      ++cursor_;  // the separator after the closing quote
      break;
    }
    // The byte after a backslash is taken as it is, so \' adds a quote without ending the string.
    // Bytes are tested singly: a double-byte character whose second byte is 0x5C needs a backslash
    // before that byte.
    if (b == '\\') b = byteAt(cursor_++);
    // Past the end byteAt gives -1, which adds nothing although the cursor still moves on.
    if (b >= 0) stringArgument_ += char(b);
  }
}

void Tcmd::execute(std::string_view line) {
  // The temporary name lasts only for this statement; the pointer refers to the catalogue, not to
  // the name.
  const GpuCommand* command = findCommand(commandName(line));
  const Arguments arguments = readArguments(line, command);
  if (command) command->draw(*simulator_, arguments);
}

}  // namespace tarnic
