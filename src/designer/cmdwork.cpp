#include "designer/cmdwork.h"

#include "text/bytes.h"
#include "text/cp936.h"

namespace tarnic {
namespace {

// The longest string argument, in bytes (an escape and its byte count as one).
constexpr int kStringBytes = 103;

// The parameter lists of the catalogue, "|" between descriptors (UTF-8 here).
constexpr const char* kText =
    "x1:X:左上角x坐标|y1:Y:左上角y坐标|str:str:要显示的字符串|c:int:颜色号|lx:X:限制的右边框X位置,可省";
constexpr const char* kColour = "c:int:颜色号";
constexpr const char* kParagraph =
    "x1:X:左上角x坐标|y1:Y:左上角y坐标|x2:X:段落右边结束X坐标|lw:int:行间距|str:str:要显示的字符串|c:int:颜色号";
constexpr const char* kPicture = "x1:X:左上角x坐标|y1:Y:左上角y坐标|pn:int:第几幅图片";
constexpr const char* kCorners = "x1:X:左上角x坐标|y1:Y:左上角y坐标|x2:X:右下角x坐标|y2:Y:右下角y坐标|c:int:颜色号";
constexpr const char* kCircle = "x1:X:圆心x坐标|y1:Y:圆心y坐标|r:int:半径|c:int:颜色号";
constexpr const char* kPaletteEntry = "c:int:颜色号|color:int:0~65535 64K颜色值";
constexpr const char* kPoint = "x1:X:x坐标|y1:Y:y坐标|c:int:颜色号";
constexpr const char* kIcon =
    "x1:X:左上角x坐标|y1:Y:左上角y坐标|pn:int:第几幅图片|xn:int:这幅图片横向有几个图标|yn:int:这幅图片纵向有几个图标|"
    "n:int:显示第几个图标(编号先横后竖，从0开始依次编号)";
constexpr const char* kBackground =
    "m:int:背景图序号，每个界面允许8个背景图，0~7|x1:X:左上角x坐标|y1:Y:左上角y坐标|pn:int:第几幅图片";
constexpr const char* kOverlayText =
    "m:int:背景图序号，每个界面允许8个背景图，0~7|x1:X:左上角x坐标|y1:Y:左上角y坐标|str:str:要显示的字符串|c:int:"
    "颜色号|lx:X:限制的右边框X位置,可省";

struct CatalogueEntry {
  const char* name;
  const char* syntax;
  const char* defaultCommand;
  const char* parameters;
};

constexpr CatalogueEntry kCommands[] = {
    {"DS12", "显示12点阵汉字:DS12(x1,y1,str,c,lx);", "DS12(0,0,'要显示的字符串',1)", kText},
    {"DS16", "显示16点阵汉字:DS16(x1,y1,str,c,lx);", "DS16(0,0,'要显示的字符串',1)", kText},
    {"DS24", "显示24点阵汉字:DS24(x1,y1,str,c,lx);", "DS24(0,0,'要显示的字符串',1)", kText},
    {"DS32", "显示32点阵汉字:DS32(x1,y1,str,c,lx);", "DS32(0,0,'要显示的字符串',1)", kText},
    {"DS48", "显示48点阵汉字:DS48(x1,y1,str,c,lx);", "DS48(0,0,'要显示的字符串',1)", kText},
    {"DS64", "显示64点阵汉字:DS64(x1,y1,str,c,lx);", "DS64(0,0,'要显示的字符串',1)", kText},
    {"CLS", "清屏:CLS(c);", "CLS(0)", kColour},
    {"BS12", "显示12点阵汉字段落:BS12(x1,y1,x2,lw,str,c);", "BS12(0,0,219,4,'要显示的字符串',1)", kParagraph},
    {"BS16", "显示16点阵汉字段落:BS16(x1,y1,x2,lw,str,c);", "BS16(0,0,219,4,'要显示的字符串',1)", kParagraph},
    {"BS24", "显示24点阵汉字段落:BS24(x1,y1,x2,lw,str,c);", "BS24(0,0,219,4,'要显示的字符串',1)", kParagraph},
    {"PIC", "显示一副图片:PIC(x1,y1,pn);", "PIC(0,0,1)", kPicture},
    {"BOX", "画一个方框:BOX(x1,y1,x2,y2,c);", "BOX(0,0,100,100,1)", kCorners},
    {"BOXF", "画一个实心方框:BOXF(x1,y1,x2,y2,c);", "BOXF(0,0,100,100,1)", kCorners},
    {"CIR", "画一个空心园:CIR(x1,y1,r,c);", "CIR(100,100,50,1)", kCircle},
    {"CIRF", "画一个实心园:CIRF(x1,y1,r,c);", "CIRF(100,100,50,1)", kCircle},
    {"SCC", "设置一个颜色:SCC(c,color);", "SCC(1,65535)", kPaletteEntry},
    {"SBC", "设置背景:SBC(c);", "SBC(1)", kColour},
    {"PS", "画一个点:PS(x1,y1,c);", "PS(0,0,1)", kPoint},
    {"PL", "画一条线:PL(x1,y1,x2,y2,c);", "PL(0,0,100,100,1)", kCorners},
    {"ICON", "图标组中截取一个图标显示:ICON(x1,y1,pn,xn,yn,n);", "ICON(0,0,10,11,1,0);", kIcon},
    {"BPIC", "定义且显示一副背景图片:BPIC(m,x1,y1,pn);", "BPIC(1,0,0,1)", kBackground},
    {"PS16", "叠加显示16点阵汉字:PS16(m,x1,y1,str,c,lx);", "PS16(1,0,0,'要显示的字符串',1)", kOverlayText},
    {"PS24", "叠加显示24点阵汉字:PS24(m,x1,y1,str,c,lx);", "PS24(1,0,0,'要显示的字符串',1)", kOverlayText},
    {"PS32", "叠加显示32点阵汉字:PS32(m,x1,y1,str,c,lx);", "PS32(1,0,0,'要显示的字符串',1)", kOverlayText},
    {"PS48", "叠加显示48点阵汉字:PS48(m,x1,y1,str,c,lx);", "PS48(1,0,0,'要显示的字符串',1)", kOverlayText},
    {"PS64", "叠加显示64点阵汉字:PS64(m,x1,y1,str,c,lx);", "PS64(1,0,0,'要显示的字符串',1)", kOverlayText},
};

// The size in a text command's name: DS16 → 16; 0 when the name is no such command.
int sizeIn(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = name.substr(prefix.size());
  for (int size : {12, 16, 24, 32, 48, 64}) {
    if (digits == std::to_string(size)) return size;
  }
  return 0;
}

}  // namespace

Tcmd::Tcmd(const FlashImage& flash, int lcdWidth, int lcdHeight)
    : lcdWidth_(lcdWidth), lcdHeight_(lcdHeight), simulator_(std::make_unique<Tgd>(flash, lcdWidth, lcdHeight)) {
  buildCatalogue();
}

void Tcmd::buildCatalogue() {
  for (const CatalogueEntry& c : kCommands) {
    addCommand(c.name, utf8ToCp936(c.syntax), utf8ToCp936(c.parameters), utf8ToCp936(c.defaultCommand));
  }
}

void Tcmd::addCommand(std::string_view name, std::string_view syntax, std::string_view parameters,
                      std::string_view defaultCommand) {
  const std::string n(name);
  catalogue_.put(n + "#S", syntax);
  catalogue_.put(n + "#D", defaultCommand);
  catalogue_.put(n + "#P", replaceAll(parameters, "|", "\r\n"));
}

void Tcmd::setResolution(int width, int height) {
  lcdWidth_ = width;
  lcdHeight_ = height;
  simulator_->setResolution(width, height);
}

std::string Tcmd::commandName(std::string_view text) {
  size_t end = text.find('(');
  if (end == std::string_view::npos) end = text.find(';');
  return std::string(text.substr(0, end));
}

void Tcmd::startReading(std::string_view text, int64_t cursor) {
  commandText_ = text;
  cursor_ = cursor;
}

int Tcmd::byteAt(int64_t position) const {
  return position >= 1 && position <= int64_t(commandText_.size()) ? uint8_t(commandText_[size_t(position - 1)]) : -1;
}

int32_t Tcmd::readNumber() {
  int32_t value = 0;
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
  ++cursor_;  // the opening quote, whatever stands there
  stringArgument_.clear();
  for (int i = 0; i < kStringBytes; ++i) {
    int b = byteAt(cursor_++);
    if (b == '\'') {
      ++cursor_;  // the separator after the closing quote
      break;
    }
    if (b == '\\') b = byteAt(cursor_++);
    if (b >= 0) stringArgument_ += char(b);
  }
}

void Tcmd::execute(std::string_view line) {
  const std::string name = commandName(line);
  startReading(line, int64_t(name.size()) + 2);
  Tgd& g = *simulator_;
  auto number = [this] { return int64_t(readNumber()); };
  auto corners = [&] {
    g.x = number(), g.y = number(), g.x2 = number(), g.y2 = number();
    g.colourNumber = number();
  };
  auto textArgument = [&] {
    readString();
    g.text = stringArgument_;
  };

  if (name == "CLS") {
    g.clearScreen(number());
  } else if (name == "SBC") {
    g.backgroundColour = number();
  } else if (name == "SCC") {
    const int64_t c = number();
    g.setPaletteEntry(c, uint32_t(number()));
  } else if (name == "PS") {
    g.x = number(), g.y = number(), g.colourNumber = number();
    g.drawPoint();
  } else if (name == "PL") {
    corners();
    g.drawLine();
  } else if (name == "BOX") {
    corners();
    g.drawBox();
  } else if (name == "BOXF") {
    corners();
    g.fillBox();
  } else if (name == "CIR" || name == "CIRF") {
    const int64_t cx = number(), cy = number(), r = number(), c = number();
    name == "CIR" ? g.drawCircle(cx, cy, r, c) : g.fillCircle(cx, cy, r, c);
  } else if (const int size = sizeIn(name, "DS")) {
    g.x = number(), g.y = number();
    textArgument();
    g.colourNumber = number(), g.rightLimit = number();
    g.drawText(size);
  } else if (const int paragraph = sizeIn(name, "BS"); paragraph && paragraph <= 24) {
    g.x = number(), g.y = number();
    const int64_t right = number(), gap = number();
    textArgument();
    g.colourNumber = number();
    g.rightLimit = 0;
    g.drawParagraph(paragraph, right, gap);
  } else if (const int overlay = sizeIn(name, "PS")) {
    const int slot = int(number() & 7);
    g.x = number(), g.y = number();
    textArgument();
    g.colourNumber = number(), g.rightLimit = number();
    if (g.rightLimit <= g.x) g.rightLimit = lcdWidth_;
    // 12-dot glyphs have no overlay form (two bytes a column, and no single-byte glyphs
    // in the 12-dot font): PS12 draws as DS12 does, opaque.
    overlay == 12 ? g.drawText(12) : g.drawOverlayText(overlay, slot);
  } else if (name == "PIC") {
    g.x = number(), g.y = number();
    g.drawPicture(number());
  } else if (name == "ICON") {
    const int64_t x = number(), y = number(), n = number(), columns = number(), rows = number(), icon = number();
    g.drawIcon(x, y, n, columns, rows, icon);
  } else if (name == "BPIC") {
    const int slot = int(number() & 7);
    g.x = number(), g.y = number();
    g.recordBackground(slot, number());
  }
}

}  // namespace tarnic
