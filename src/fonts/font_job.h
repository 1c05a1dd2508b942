#pragma once
// What the font generation jobs share: they run in slices, so that a window stays live
// through 24,066 glyphs and a command line can draw a progress bar; they own production
// mode from their start to their end; and they say at the end what they produced and
// what they had to leave out.

#include <chrono>
#include <string>
#include <vector>

#include "flash/stepwise_job.h"
#include "fonts/font_slots.h"
#include "fonts/glyph_rasterizer.h"

namespace tarnic {

// Everything a job draws with and writes into; all of it outlives the job.
struct FontJobContext {
  FontLibrary& fonts;
  WorkBitmap& bitmap;
  ProductionState& production;
  FlashImage& flash;
  FontJobState& state;
};

class FontJob : public StepwiseJob {
 public:
  ~FontJob() override;
  FontJob(const FontJob&) = delete;
  FontJob& operator=(const FontJob&) = delete;

  // Works through characters for about `budget` (at least one). An error (a value that is
  // not a number) ends the job, with what it wrote before kept and production mode off.
  bool step(std::chrono::nanoseconds budget) override;

  bool ended() const override { return ended_; }
  int done() const override { return done_; }
  int total() const override { return total_; }
  // What the job produced and what it left out, one line each (UTF-8); complete once the
  // job has ended.
  const std::vector<std::string>& report() const { return report_; }
  // Whether the report names characters that found no room.
  bool leftSomethingOut() const { return leftOut_; }
  // Whether the user should read the report: something was left out, or a face that is not
  // installed was drawn with another.
  bool noteworthy() const { return leftOut_ || faceReplaced_; }

  // The latest glyph drawn, which the work bitmap still holds: its text (code page 936)
  // and size. `drawn()` counts the glyphs drawn so far, so a preview can tell a new one.
  const std::string& latestText() const { return latestText_; }
  const GlyphRender& latest() const { return latest_; }
  uint64_t drawn() const { return drawn_; }

 protected:
  FontJob(FontJobContext context, int total);
  // One step of the walk: a character taken or passed over.
  virtual void stepOnce() = 0;
  // The report, once every step is done.
  virtual void finish() = 0;
  // The job has stopped on an error before its end.
  virtual void stopped() {}

  // Draws and packs one glyph into `glyph`, noting it as the latest.
  const GlyphRender& draw(const GlyphRequest& request);

  FontJobContext c_;
  std::vector<uint8_t> glyph_;  // the bytes of the glyph drawn last
  std::vector<std::string> report_;
  bool leftOut_ = false;
  bool faceReplaced_ = false;
  int done_ = 0;

 private:
  void end();

  int total_;
  bool ended_ = false;
  std::string latestText_;
  GlyphRender latest_;
  uint64_t drawn_ = 0;
};

// A number of the editor or of a slot cell, read as the editor reads it: an optional sign,
// then digits. Throws InputError naming the text.
int wholeNumberOf(std::string_view text);

}  // namespace tarnic
