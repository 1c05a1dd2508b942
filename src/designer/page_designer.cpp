/*
 * Keeps a page as an ordered list of command lines plus the index of the selected one, and changes
 * the two together. Gestures and menu edits get a rewritten line from the functions in
 * page_gestures and store it through replaceSelected, whose result tells whether the page changed;
 * list edits shift entries and then correct selected_. Editing a line draws nothing: entryAt,
 * entryBox and paletteAfter answer by index from the last drawList, so the list must be drawn
 * again before they match an edited page. The same cmd_ parses lines for the edits and draws them
 * on its simulated screen.
 */
#include "designer/page_designer.h"

#include <algorithm>

#include "designer/page_script.h"
#include "text/bytes.h"
#include "text/cp936.h"
#include "text/errors.h"
#include "text/numbers.h"

namespace tarnic {

PageDesigner::PageDesigner(const FlashImage& flash, Trace trace) : cmd_(flash), trace_(std::move(trace)) {}

void PageDesigner::importScript(std::string_view script) {
  // The qualified name is needed: inside the class, plain importScript would find this method, not
  // the free function.
  entries_ = tarnic::importScript(script);
  selected_ = -1;
}

void PageDesigner::drawList() {
  Tgd& screen = cmd_.simulator();
  screen.forgetDrawers();
  // The destructor also runs when execute throws. Without it, later drawing such as the CLS in
  // setResolution would be credited to the last entry.
  struct EndDrawing {
    Tgd& screen;
    ~EndDrawing() { screen.setDrawer(kNoDrawer); }
  } end{screen};
  palettes_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    screen.setDrawer(int32_t(i));
    cmd_.execute(entries_[i]);
    // Added only after execute returns, so palettes_[i] belongs to entry i, and an entry that
    // throws gets none: if the third of five fails, two palettes remain.
    auto& palette = palettes_.emplace_back();
    for (int c = 0; c < 64; ++c) palette[size_t(c)] = screen.paletteColour(c);
  }
}

std::array<uint32_t, 64> PageDesigner::paletteAfter(int index) const {
  if (index >= 0 && size_t(index) < palettes_.size()) return palettes_[size_t(index)];
  std::array<uint32_t, 64> palette;
  for (int c = 0; c < 64; ++c) palette[size_t(c)] = screen().paletteColour(c);
  return palette;
}

int PageDesigner::entryAt(int x, int y) const {
  const int32_t entry = screen().drawerAt(x, y);
  // The marks date from the last drawing and the list may have shrunk since: a pixel marked 4
  // gives -1 once only four entries are left.
  return entry >= 0 && entry < int(entries_.size()) ? entry : -1;
}

void PageDesigner::restore(const Snapshot& s) {
  entries_ = s.entries;
  selected_ = s.selected >= 0 && s.selected < int(entries_.size()) ? s.selected : -1;
}

bool PageDesigner::replaceSelected(const std::optional<std::string>& line) {
  // An identical line counts as no change, so a move stopped at the edge of the number range
  // returns false when the rewritten text is the same.
  if (!hasSelection() || !line || *line == entries_[size_t(selected_)]) return false;
  entries_[size_t(selected_)] = *line;
  return true;
}

bool PageDesigner::moveSelected(int64_t dx, int64_t dy) {
  // The selection is tested here as well as in replaceSelected, because the argument indexes
  // entries_ before that function runs. The three methods below do the same.
  return hasSelection() && replaceSelected(movedLine(cmd_, entries_[size_t(selected_)], dx, dy));
}

bool PageDesigner::resizeSelected(HandleKind handle, int64_t x, int64_t y) {
  return hasSelection() && replaceSelected(resizedLine(cmd_, entries_[size_t(selected_)], handle, x, y));
}

bool PageDesigner::setSelectedText(std::string_view text) {
  return hasSelection() && replaceSelected(withText(cmd_, entries_[size_t(selected_)], text));
}

bool PageDesigner::setSelectedNumber(std::string_view parameter, int64_t value) {
  return hasSelection() && replaceSelected(withNumber(cmd_, entries_[size_t(selected_)], parameter, value));
}

bool PageDesigner::deleteSelected() {
  if (!hasSelection()) return false;
  entries_.erase(entries_.begin() + selected_);
  selected_ = -1;
  return true;
}

bool PageDesigner::duplicateSelected() {
  if (!hasSelection()) return false;
  const std::string& line = entries_[size_t(selected_)];
  // value_or builds a separate string before insert runs, so `line`, a reference into entries_, is
  // not needed once the elements shift. A command without a position is copied unmoved.
  entries_.insert(entries_.begin() + selected_ + 1, movedLine(cmd_, line, 8, 8).value_or(line));
  ++selected_;
  return true;
}

bool PageDesigner::paste(std::string_view script) {
  std::vector<std::string> lines;
  for (const std::string& line : tarnic::importScript(script)) {
    const GpuCommand* command = Tcmd::findCommand(Tcmd::commandName(line));
    if (command && command->offered()) lines.push_back(movedLine(cmd_, line, 8, 8).value_or(line));
  }
  if (lines.empty()) return false;
  // With entry 1 selected and three lines pasted, they take places 2 to 4 and entry 4 becomes the
  // selection.
  const int at = hasSelection() ? selected_ + 1 : int(entries_.size());
  entries_.insert(entries_.begin() + at, lines.begin(), lines.end());
  selected_ = at + int(lines.size()) - 1;
  return true;
}

bool PageDesigner::bringSelectedForward() {
  if (!hasSelection() || selected_ + 1 >= int(entries_.size())) return false;
  moveEntry(selected_, selected_ + 1);
  return true;
}

bool PageDesigner::sendSelectedBackward() {
  if (!hasSelection() || selected_ == 0) return false;
  moveEntry(selected_, selected_ - 1);
  return true;
}

std::vector<std::string> PageDesigner::scriptLines() const {
  std::vector<std::string> lines;
  // Puts back the ";" that importScript cuts at and drops.
  for (const std::string& entry : entries_) lines.push_back(entry + ";");
  return lines;
}

bool PageDesigner::pickCommand(std::string_view caption) {
  trace(std::string(caption));
  const size_t colon = caption.find(':');
  if (colon == std::string_view::npos) return false;
  // Names are at most four bytes: "CBOX(暂不支持)" names CBOX, which has no default.
  const std::string name(caption.substr(colon + 1, 4));
  const GpuCommand* command = Tcmd::findCommand(name);
  if (!command || command->defaultLine.empty()) return false;
  entries_.emplace_back(trimmed(command->defaultLine));
  selectEntry(int(entries_.size()) - 1);
  return true;
}

Parameters PageDesigner::selectEntry(int index) {
  // Reset before the editors are refilled from the returned parameters, so that changes this
  // causes are turned away by editCommandText and editParameters.
  editFocus = EditFocus::None;
  selected_ = index >= 0 && index < int(entries_.size()) ? index : -1;
  trace(utf8ToCp936("use：") + std::to_string(index));
  return parameters();
}

void PageDesigner::moveEntry(int from, int to) {
  const int count = int(entries_.size());
  if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
  // Rotating only the span between the two places keeps the order of the other entries: A B C D
  // moved from 0 to 2 becomes B C A D, and from 3 to 1 becomes A D B C.
  if (from < to) {
    std::rotate(entries_.begin() + from, entries_.begin() + from + 1, entries_.begin() + to + 1);
  } else {
    std::rotate(entries_.begin() + to, entries_.begin() + from, entries_.begin() + from + 1);
  }
  // The entries passed over shift one place towards `from`, and the selection follows its entry:
  // moving 0 to 2 turns a selected 1 into 0, moving 3 to 1 turns it into 2.
  if (selected_ == from) {
    selected_ = to;
  } else if (from < selected_ && selected_ <= to) {
    --selected_;
  } else if (to <= selected_ && selected_ < from) {
    ++selected_;
  }
}

Parameters PageDesigner::parameters() {
  return cmd_.loadParameters(hasSelection() ? std::string_view(entries_[size_t(selected_)]) : std::string_view());
}

bool PageDesigner::editCommandText(std::string_view line) {
  // The typed line is stored as it is, without parsing, so a half-typed command can stand in the
  // list until it is drawn.
  if (editFocus != EditFocus::CommandText || !hasSelection()) return false;
  entries_[size_t(selected_)] = line;
  return true;
}

std::optional<std::string> PageDesigner::editParameters(const std::vector<std::string>& values) {
  if (editFocus != EditFocus::Parameters || !hasSelection()) return std::nullopt;
  std::string& entry = entries_[size_t(selected_)];
  // Only the command name is taken from the old line; the arguments come wholly from `values`, in
  // parameter order.
  entry = cmd_.storeParameters(entry, values);
  return entry;
}

void PageDesigner::setResolution(std::optional<std::string_view> item) {
  const std::string_view text = item.value_or("320X240");
  // "854X480": the width in the first three characters, the height in the three from the
  // fifth on.
  const auto width = parseDecimal(text.substr(0, 3)),
             height = parseDecimal(text.substr(std::min<size_t>(4, text.size()), 3));
  // Checked before cmd_ is touched, so a refused item leaves the resolution and the screen as they
  // were.
  if (!width || !height || *width == 0 || *height == 0) {
    throw InputError("\"" + std::string(text) + "\" is no screen size");
  }
  cmd_.setResolution(int(*width), int(*height));
  cmd_.execute("CLS(0)");
  trace(std::to_string(*width));
  trace(std::to_string(*height));
}

}  // namespace tarnic
