#pragma once
// The page designer: one screen page as a list of command lines, the entry that the
// editors show, and the command object whose simulated screen draws the list. Text is in
// code page 936.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "designer/cmdwork.h"
#include "designer/page_gestures.h"

namespace tarnic {

// Which editor of the selected entry the user is in: a change that comes from another
// editor being refilled is not an edit.
enum class EditFocus { None = 0, CommandText = 1, Parameters = 2 };

class PageDesigner {
 public:
  // Each line of the designer's trace goes to `trace`.
  using Trace = std::function<void(const std::string&)>;
  PageDesigner(const FlashImage& flash, Trace trace = {});

  Tcmd& cmd() { return cmd_; }
  const Tgd& screen() const { return cmd_.simulator(); }
  const std::vector<std::string>& entries() const { return entries_; }
  // The entry that the editors show, or -1 while there is none (at first and after an
  // import, so that an edit never lands on an entry the editors do not show).
  int selectedEntry() const { return selected_; }
  EditFocus editFocus = EditFocus::None;

  // The page's entries from a console script; nothing is selected afterwards.
  void importScript(std::string_view script);
  // Draws every entry in order on the screen as it stands, each pixel marked with the entry
  // that set it. A command that cannot be drawn (DrawError) ends the list there.
  void drawList();
  // The entry whose drawing stands at (x, y) of the screen as last drawn, or -1.
  int entryAt(int x, int y) const;
  // The box of all that entry `index` drew when the list was last drawn.
  PixelBox entryBox(int index) const { return screen().drawnBox(index); }
  // The palette as entry `index` left it when the list was last drawn (what the SCCs up to
  // it made); the screen's palette for an entry not drawn.
  std::array<uint32_t, 64> paletteAfter(int index) const;

  // The entries and the selection as they stand, to be put back as a whole (undo).
  struct Snapshot {
    std::vector<std::string> entries;
    int selected = -1;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() const { return {entries_, selected_}; }
  void restore(const Snapshot& s);
  // The script to write back: one line for each entry, each ending in ";".
  std::vector<std::string> scriptLines() const;

  // A command button: its caption goes to the trace, and the command named after its
  // first ":" is added with its default line and selected. False when the catalogue has
  // no default for it (the commands not supported yet): nothing is added then.
  bool pickCommand(std::string_view caption);
  // Shows entry `index` in the editors (an index outside the list: none); not an edit, and
  // nothing is drawn.
  Parameters selectEntry(int index);
  // A button dragged from `from` to `to`; the selection stays with the entry it names.
  void moveEntry(int from, int to);

  // Edits of the selected entry from the screen and the menus; each is false, changing
  // nothing, when there is no selection or the entry has nothing to change.
  bool moveSelected(int64_t dx, int64_t dy);
  bool resizeSelected(HandleKind handle, int64_t x, int64_t y);
  bool setSelectedText(std::string_view text);
  bool setSelectedNumber(std::string_view parameter, int64_t value);
  bool deleteSelected();
  // A copy 8 pixels down and right, after the selected entry, and selected.
  bool duplicateSelected();
  // Command lines (as the console holds them) put in after the selected entry, or at the
  // end, each 8 pixels down and right of where it was, the last selected. Lines that name
  // no command the designer offers are left out; false when none is left.
  bool paste(std::string_view script);
  // One place later (drawn over the next) or earlier in the list.
  bool bringSelectedForward();
  bool sendSelectedBackward();

  // The selected entry's line as the parameter editor shows it.
  Parameters parameters();
  // The command text typed: the selected entry takes it. False when it is not an edit
  // (another editor has the focus) or no entry is selected.
  bool editCommandText(std::string_view line);
  // A parameter value changed: the selected entry is rebuilt from `values` and its new
  // line returned; nothing when it is not an edit or no entry is selected.
  std::optional<std::string> editParameters(const std::vector<std::string>& values);

  // `item`: the chosen screen size as the list offers it ("854X480"), or nothing when no
  // item is chosen, which means 320 × 240. The screen is cleared to colour 0.
  void setResolution(std::optional<std::string_view> item);

 private:
  bool hasSelection() const { return selected_ >= 0 && selected_ < int(entries_.size()); }
  bool replaceSelected(const std::optional<std::string>& line);
  void trace(const std::string& line) const {
    if (trace_) trace_(line);
  }

  Tcmd cmd_;
  Trace trace_;
  std::vector<std::string> entries_;
  int selected_ = -1;
  std::vector<std::array<uint32_t, 64>> palettes_;  // after each entry drawn
};

}  // namespace tarnic
