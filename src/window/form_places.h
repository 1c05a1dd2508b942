#pragma once
// Where each edition's form puts the controls that the two forms place differently (the V3
// window is the larger one). The tabs read these through the edition's profile and never
// ask which edition they are built for.

#include <QPoint>
#include <QRect>
#include <array>

namespace tarnic {

struct ConsolePlaces {
  int panel1Width;  // the left column of port and uploads
  QRect portGroup;  // GroupBox1
  int portToggleTop;
  QRect uploadGroup;  // GroupBox4
  // The upload buttons, in the order of kUploadCommands; empty where the form has none.
  std::array<QRect, 13> uploadButtons;
  QPoint uploadProgressText;
  QRect uploadProgress;
  QRect uploadAll;
  bool sendAreaScrollBar;  // always shown, or never
  int descriptionLabelLeft;
  QRect pageDescription;
  int storePageLeft;
  QRect sendLines;
  QRect sendWhole;
  QRect uploadLog;
};

struct FontsPlaces {
  int slotPanelHeight;  // Panel5, above the editor
  QRect editorGroup;    // GroupBox2
  int proportionalTop;
  int cancelSlotTop;
  QPoint storeSlot;
  QRect workBitmap;
  QRect testGroup;  // GroupBox3
  QPoint testLabel;
  QRect testText;
  QRect testPosition;
  QRect produceExtracted;
  QPoint jobProgress;
  QRect widthLog;
  // In the full form's narrow column the log's caption takes four short lines.
  bool widthLogCaptionInLines;
  QRect nudgeUp;
  QRect nudgeDown;
  QRect preview;
  QRect nudgeLeft;
  QRect nudgeRight;
};

struct PicturesPlaces {
  int pictureWidth;
  int logLeft;
};

struct FormPlaces {
  ConsolePlaces console;
  FontsPlaces fonts;
  PicturesPlaces pictures;
};

inline constexpr FormPlaces kFullFormPlaces{
    .console =
        {
            .panel1Width = 209,
            .portGroup = {8, 8, 193, 147},
            .portToggleTop = 99,
            .uploadGroup = {8, 161, 169, 450},
            .uploadButtons = {QRect{26, 24, 140, 25},
                              {26, 48, 141, 25},
                              {26, 72, 141, 25},
                              {26, 96, 140, 25},
                              {26, 120, 141, 25},
                              {26, 144, 141, 25},
                              {26, 168, 141, 25},  // the form's 171 overlapped the next
                              {26, 193, 140, 25},
                              {26, 216, 140, 25},
                              {26, 240, 140, 25},
                              {26, 264, 140, 25},
                              {26, 288, 140, 25},
                              {26, 312, 140, 25}},
            .uploadProgressText = {16, 392},
            .uploadProgress = {14, 419, 142, 17},
            // Below the last upload button rather than over it, where it would hide
            // "上传32点阵GBK全字库".
            .uploadAll = {34, 506, 140, 25},
            .sendAreaScrollBar = true,
            .descriptionLabelLeft = 144,
            .pageDescription = {178, 17, 279, 21},
            .storePageLeft = 15,
            .sendLines = {306, 56, 75, 25},
            .sendWhole = {387, 56, 75, 25},
            .uploadLog = {266, 56, 75, 25},
        },
    .fonts =
        {
            .slotPanelHeight = 33,
            .editorGroup = {1, 6, 225, 363},
            .proportionalTop = 159,
            .cancelSlotTop = 329,
            .storeSlot = {132, 329},
            .workBitmap = {232, 6, 86, 62},
            .testGroup = {232, 86, 209, 105},
            .testLabel = {3, 24},
            .testText = {69, 16, 55, 21},
            .testPosition = {16, 56, 75, 25},
            .produceExtracted = {232, 197, 161, 25},
            .jobProgress = {398, 202},
            // Wider than the form's 50 (up to the preview), so that each of its lines stays
            // one line in the host's fonts.
            .widthLog = {459, 240, 59, 190},
            .widthLogCaptionInLines = true,
            .nudgeUp = {487, 31, 26, 25},
            .nudgeDown = {487, 100, 26, 25},
            .preview = {519, 6, 449, 411},
            .nudgeLeft = {560, 431, 25, 25},
            .nudgeRight = {848, 431, 25, 25},
        },
    .pictures = {.pictureWidth = 570, .logLeft = 592},
};

inline constexpr FormPlaces kV3FormPlaces{
    .console =
        {
            .panel1Width = 217,
            .portGroup = {8, 8, 201, 113},
            .portToggleTop = 75,
            .uploadGroup = {8, 127, 169, 378},
            .uploadButtons = {QRect{},
                              {16, 48, 141, 25},
                              {16, 72, 141, 25},
                              {16, 96, 140, 25},
                              {16, 120, 141, 25},
                              {16, 144, 141, 25},
                              {16, 168, 141, 25},
                              {},
                              {},
                              {},
                              {},
                              {},
                              {}},
            .uploadProgressText = {12, 312},
            .uploadProgress = {12, 339, 142, 17},
            .uploadAll = {64, 528, 75, 25},
            .sendAreaScrollBar = false,
            .descriptionLabelLeft = 184,
            .pageDescription = {226, 12, 279, 21},
            .storePageLeft = 47,
            .sendLines = {378, 48, 75, 25},
            .sendWhole = {483, 48, 75, 25},
            .uploadLog = {588, 48, 75, 25},
        },
    .fonts =
        {
            .slotPanelHeight = 193,
            .editorGroup = {17, 27, 225, 382},
            .proportionalTop = 160,
            .cancelSlotTop = 344,
            .storeSlot = {131, 344},
            .workBitmap = {272, 27, 86, 62},
            .testGroup = {272, 110, 289, 105},
            .testLabel = {24, 32},
            .testText = {90, 24, 55, 21},
            .testPosition = {48, 64, 75, 25},
            .produceExtracted = {384, 236, 177, 25},
            .jobProgress = {566, 241},
            .widthLog = {496, 312, 185, 161},
            .widthLogCaptionInLines = false,
            .nudgeUp = {704, 108, 26, 25},
            .nudgeDown = {704, 276, 26, 25},
            .preview = {736, 6, 481, 481},
            .nudgeLeft = {888, 493, 25, 25},
            .nudgeRight = {1072, 493, 25, 25},
        },
    .pictures = {.pictureWidth = 633, .logLeft = 688},
};

}  // namespace tarnic
