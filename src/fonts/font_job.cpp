#include "fonts/font_job.h"

#include "text/errors.h"
#include "text/numbers.h"

namespace tarnic {

FontJob::FontJob(FontJobContext context, int total) : c_(context), total_(total) { c_.production.on = true; }

// A job dropped before its end (the window closing) leaves no production mode behind.
FontJob::~FontJob() {
  if (!ended_) c_.production.on = false;
}

bool FontJob::step(std::chrono::nanoseconds budget) {
  if (ended_) return false;
  const auto until = std::chrono::steady_clock::now() + budget;
  try {
    while (done_ < total_) {
      stepOnce();
      ++done_;
      if (std::chrono::steady_clock::now() >= until) break;
    }
    if (done_ >= total_) end();
  } catch (...) {
    // Production mode ends with the job, so that no later action writes where it stopped.
    ended_ = true;
    c_.production.on = false;
    stopped();
    throw;
  }
  return !ended_;
}

void FontJob::end() {
  finish();
  c_.production.on = false;
  ended_ = true;
}

const GlyphRender& FontJob::draw(const GlyphRequest& request) {
  latest_ = drawGlyph(c_.fonts, request, c_.bitmap);
  latestText_ = request.text;
  ++drawn_;
  c_.state.glyphWidth = latest_.width;
  c_.state.glyphHeight = latest_.height;
  glyph_.clear();
  packGlyph(c_.bitmap, latest_, glyph_);
  return latest_;
}

int wholeNumberOf(std::string_view text) {
  const std::optional<int> value = parseWholeNumber(text);
  if (!value) throw InputError("'" + std::string(text) + "' is not a valid integer value");
  return *value;
}

}  // namespace tarnic
