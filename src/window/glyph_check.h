#pragma once
// Where the window draws pages, it knows which of their characters the module lacks: the
// font editor can collect them into the open slot, and an upload of the pages asks first.

#include <QString>

#include "production/glyph_coverage.h"
#include "window/font_editor.h"
#include "window/message_presenter.h"
#include "window/upload_controller.h"
#include "workspace/workspace.h"

namespace tarnic {

// The question asked before the pages go while characters lack their glyph: up to 20 of
// them, each with its size and pages. Empty when none is missing.
QString missingGlyphQuestion(const CoverageReport& report);

// `screen` is the designer's screen: text runs on it as far as on the module.
void connectGlyphChecks(Workspace& workspace, const Tgd& screen, FontEditor& fonts, UploadController& upload,
                        MessagePresenter& presenter);

}  // namespace tarnic
