/*
 * Keeps the page rows in memory and moves them to and from one file per page. load() marks the
 * files it could not read, save() passes over the marked ones, and store() takes the mark off
 * because the row then has new content. A script's CR LF breaks are swapped for a separator so
 * that it fits on one line of its file.
 */
#include "link/page_table.h"

#include <vector>

#include "text/bytes.h"
#include "text/errors.h"
#include "text/file_io.h"
#include "text/translation.h"

namespace tarnic {

PageTable::PageTable() {
  for (int n = 1; n <= kPageCount; ++n) row(n).number = std::to_string(n);
}

std::filesystem::path PageTable::fileOf(const std::filesystem::path& folder, int n) {
  return folder / ("Page" + std::to_string(n) + ".str");
}

std::vector<std::string> PageTable::load(const std::filesystem::path& folder) {
  std::vector<std::string> problems;
  for (int n = 1; n <= kPageCount; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    // The reset comes first, so a missing or unreadable file leaves no text from a folder loaded
    // earlier.
    row(n) = PageRow{std::to_string(n), {}, {}};
    unreadFile_[i] = false;
    try {
      if (const auto bytes = readWholeFile(fileOf(folder, n))) row(n) = pageRowFromFile(*bytes);
    } catch (const FileError& e) {
      unreadFile_[i] = true;
      problems.push_back(e.what());
    }
  }
  return problems;
}

void PageTable::save(const std::filesystem::path& folder) const {
  std::string first;
  int failed = 0;
  for (int n = 1; n <= kPageCount; ++n) {
    if (unreadFile_[static_cast<size_t>(n - 1)]) continue;
    try {
      replaceWholeFile(fileOf(folder, n), pageFileOf(row(n)));
    } catch (const FileError& e) {
      // One bad file does not stop the rest: the first message is kept and the others are only
      // counted, so three failures give the first message and a note of 2 more.
      if (failed++ == 0) first = e.what();
    }
  }
  if (failed > 1) first += withArgs(translate("files", "（另有%1个页面文件）"), {std::to_string(failed - 1)});
  if (failed) throw FileError(first);
}

void PageTable::store(int n, std::string_view description, std::string_view script) {
  PageRow& r = row(n);
  r.description = description;
  r.script = script;
  unreadFile_[static_cast<size_t>(n - 1)] = false;
}

PageRow pageRowFromFile(std::string_view bytes) {
  const std::vector<std::string> lines = splitLines(bytes);
  PageRow row;
  std::string* cells[] = {&row.number, &row.description, &row.script};
  // Lines after the third are dropped, and a cell without a line stays empty.
  for (size_t i = 0; i < 3 && i < lines.size(); ++i) *cells[i] = lines[i].empty() ? " " : lines[i];
  return row;
}

std::string pageFileOf(const PageRow& row) {
  return row.number + "\r\n" + row.description + "\r\n" + row.script + "\r\n";
}

std::string scriptToText(std::string_view script) { return replaceAll(script, kScriptLineSeparator, "\r\n"); }

std::string textToScript(std::string_view text) { return replaceAll(text, "\r\n", kScriptLineSeparator); }

}  // namespace tarnic
