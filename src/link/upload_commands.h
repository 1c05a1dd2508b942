#pragma once
// The thirteen upload commands, the page scripts they copy into the flash, and a job that
// runs commands one after another with the block upload.

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "flash/memory_map.h"
#include "flash/page_record.h"
#include "link/block_upload.h"
#include "link/page_table.h"
#include "text/translation.h"

namespace tarnic {

enum class UploadCommand {
  Config,
  Font12,
  Font16,
  Ascii16,
  Fonts,
  Pages,
  Pictures,
  Gb24,
  Gb32,
  Gb48,
  Gbk16,
  Gbk24,
  Gbk32
};

struct UploadCommandInfo {
  UploadCommand command;
  std::string_view key;  // as tarnic-cli names it
  const char* caption;   // its button's caption (UTF-8, a "form" text), which the upload's log lines name
};

// In the order of the buttons on the form.
inline constexpr std::array<UploadCommandInfo, 13> kUploadCommands{{
    {UploadCommand::Config, "config", TR_NOOP("form", "上传配置信息")},
    {UploadCommand::Font12, "font12", TR_NOOP("form", "上传12点阵字库")},
    {UploadCommand::Font16, "font16", TR_NOOP("form", "上传16点阵字库")},
    {UploadCommand::Ascii16, "ascii16", TR_NOOP("form", "上传16点阵ASC")},
    {UploadCommand::Fonts, "fonts", TR_NOOP("form", "上传24~64点阵字库")},
    {UploadCommand::Pages, "pages", TR_NOOP("form", "上传页面信息")},
    {UploadCommand::Pictures, "pictures", TR_NOOP("form", "上传图形信息")},
    {UploadCommand::Gb24, "gb24", TR_NOOP("form", "上传24点阵全字库")},
    {UploadCommand::Gb32, "gb32", TR_NOOP("form", "上传32点阵全字库")},
    {UploadCommand::Gb48, "gb48", TR_NOOP("form", "上传48点阵全字库")},
    {UploadCommand::Gbk16, "gbk16", TR_NOOP("form", "上传16点阵GBK全字库")},
    {UploadCommand::Gbk24, "gbk24", TR_NOOP("form", "上传24点阵GBK全字库")},
    {UploadCommand::Gbk32, "gbk32", TR_NOOP("form", "上传32点阵GBK全字库")},
}};

// The order in which "选中项全部上传" runs the ticked commands.
inline constexpr std::array<UploadCommand, 13> kUploadAllOrder{
    UploadCommand::Font12,  UploadCommand::Font16, UploadCommand::Fonts, UploadCommand::Pages, UploadCommand::Pictures,
    UploadCommand::Ascii16, UploadCommand::Config, UploadCommand::Gb24,  UploadCommand::Gb32,  UploadCommand::Gb48,
    UploadCommand::Gbk16,   UploadCommand::Gbk24,  UploadCommand::Gbk32};

// "全部上传" of the V3 edition: these six, always, in this order.
inline constexpr std::array<UploadCommand, 6> kV3UploadAllOrder{UploadCommand::Font12,   UploadCommand::Font16,
                                                                UploadCommand::Fonts,    UploadCommand::Pages,
                                                                UploadCommand::Pictures, UploadCommand::Ascii16};

const UploadCommandInfo& infoOf(UploadCommand command);

// Whether the command's region holds a font that modules come with from their maker (the
// 12- and 16-dot GB2312 fonts and the 8x16 ASCII font).
bool holdsMakersFont(UploadCommand command);

// The ranges a command sends, in order, from the map as it stands now. The 48-dot and the
// GBK 32-dot full fonts run to the end of the image.
std::vector<PageRange> uploadRanges(UploadCommand command, const MemoryMap& map);

// What goes into a page's record: the script without leading and trailing blanks and
// without its line separators.
std::string pageRecordScript(const PageRow& row);

// Throws InputError naming the first page whose script does not fit its record.
void checkPageScripts(const PageTable& pages);

// Writes the 128 records into PageScriptArea: a script and a zero byte (the rest of the
// record unchanged), or 1,024 bytes 0xFF for an empty script. Checks first and writes
// nothing when a script does not fit.
void writePageScriptArea(FlashImage& flash, const PageTable& pages);

// A command of a run and which of how many it is: "上传16点阵字库（2/5）". The log says
// "正在" and this as the command starts.
std::string uploadRegionText(UploadCommand command, size_t item, size_t items);

// Runs upload commands one after another, each to its end (or abort) before the next.
class UploadJob : public LinkJob {
 public:
  // Throws InputError, before anything happens, when the pages alone are to be sent and a
  // script does not fit its record. With other commands, the pages are left out at their
  // turn, with a line naming the page, and the others go.
  UploadJob(FlashImage& flash, const MemoryMap& map, const PageTable& pages, LinkState& link,
            std::vector<UploadCommand> commands, UploadProtocol protocol = UploadProtocol::Checked);

  // Before start(): what the module holds, asked and told by every range.
  void setBook(SectorBook* book) { book_ = book; }
  // Before start(): the resync lines go first, so that a module left in the middle of a
  // block by a cut run takes the first block as one.
  void setResyncFirst(bool on) { resyncFirst_ = on; }
  // Before start(): every sector's first block goes, blank or not, so that a module used
  // before ends equal to the image ("擦除空白扇区").
  void setEraseBlank(bool on) { eraseBlank_ = on; }
  // Once ended: why the pages were left out, if they were.
  const std::optional<std::string>& refusedPages() const { return refusedPages_; }
  // The same block failed too often, or the errors outnumbered the blocks taken, and the run
  // stopped; gaveUpLine() says which.
  bool gaveUp() const { return !gaveUpLine_.empty(); }
  const std::string& gaveUpLine() const { return gaveUpLine_; }
  // The blocks whose bytes went out so far, each resend counted again.
  int64_t blocksSoFar() const { return blocksSent_ + (current_ ? current_->blocksSent() : 0); }
  // Once ended: its last line, "上传完成：…" or "上传中断：…".
  const std::string& summaryLine() const { return summaryLine_; }

  UploadSteps start() override;
  UploadSteps onReply() override;
  UploadSteps onLinkClosed() override;
  UploadSteps onPauseEnded() override;
  bool ended() const override { return ended_; }

 private:
  UploadSteps advance(UploadSteps steps);
  // The job's last steps: a line that says how it ended, how far it came and how long it took.
  UploadSteps closing(UploadSteps steps);
  std::string summary(std::string_view outcome) const;

  FlashImage& flash_;
  const MemoryMap& map_;
  const PageTable& pages_;
  LinkState& link_;
  std::vector<UploadCommand> commands_;
  UploadProtocol protocol_;
  size_t command_ = 0;
  std::vector<PageRange> ranges_;
  size_t range_ = 0;
  std::unique_ptr<BlockUpload> current_;
  int64_t blocksSent_ = 0;
  int64_t retries_ = 0;
  int64_t blocksConfirmed_ = 0;
  int64_t piecesSkipped_ = 0;
  int64_t blankSectors_ = 0;
  bool cut_ = false;  // a range was aborted: the link closed
  std::string gaveUpLine_;
  size_t cutIn_ = 0;  // the command the run was cut in (1-based), or 0
  SectorBook* book_ = nullptr;
  bool resyncFirst_ = false;
  bool eraseBlank_ = false;
  bool erasing_ = false;  // the command going now erases blank sectors
  bool resyncing_ = false;
  std::optional<std::string> refusedPages_;
  std::chrono::steady_clock::time_point started_;
  std::string summaryLine_;
  bool ended_ = false;
};

}  // namespace tarnic
