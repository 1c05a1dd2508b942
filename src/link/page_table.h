#pragma once
// The 128 screen pages: number, description and script of each, in code page 936, and
// their files src/Page1.str … src/Page128.str.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "flash/page_record.h"
#include "text/translation.h"

namespace tarnic {

// Each page has a record in the flash.
inline constexpr int kPageCount = kPageRecords;
inline constexpr std::array<const char*, 3> kPageTableHeaders{TR_NOOP("link", "批界面序号"), TR_NOOP("link", "描述"),
                                                              TR_NOOP("link", "内容")};  // UTF-8

// A script keeps its lines in one cell, joined by this in place of each CR LF.
inline constexpr std::string_view kScriptLineSeparator = "|R|A";

struct PageRow {
  std::string number;  // as the first cell shows it; "N" by default
  std::string description;
  std::string script;
};

class PageTable {
 public:
  PageTable();  // every row with its number only

  // Row n, 1 … 128.
  const PageRow& row(int n) const { return rows_.at(static_cast<size_t>(n - 1)); }
  PageRow& row(int n) { return rows_.at(static_cast<size_t>(n - 1)); }

  // Reads every page file of `folder`; a missing one gives the row its number only.
  // Returns a message for each file that exists but cannot be read: its row keeps its
  // number, and save() leaves that file alone, so nothing of it is lost.
  std::vector<std::string> load(const std::filesystem::path& folder);
  // Writes all 128 files; afterwards throws FileError naming the first that could not be
  // written and how many more failed.
  void save(const std::filesystem::path& folder) const;

  // Sets a row's description and script: from now on its file is written again.
  void store(int n, std::string_view description, std::string_view script);

  static std::filesystem::path fileOf(const std::filesystem::path& folder, int n);

 private:
  std::array<PageRow, kPageCount> rows_;
  std::array<bool, kPageCount> unreadFile_{};
};

// A page file's bytes as a row: its first three lines, an empty line as a single space.
PageRow pageRowFromFile(std::string_view bytes);
std::string pageFileOf(const PageRow& row);

// Between a script cell and the lines of the send area.
std::string scriptToText(std::string_view script);
std::string textToScript(std::string_view text);

}  // namespace tarnic
