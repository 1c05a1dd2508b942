/*
 * Fills one list widget with colour swatches or picture thumbnails, and turns a clicked row back
 * into a number. Both fillings store the number in the item's Qt::UserRole, so numberAt need not
 * know which one is shown. shows_ records the current filling, by which a caller tells a colour
 * number from a picture number.
 */
#include "window/parameter_help.h"

#include <QPainter>
#include <system_error>

#include "designer/gd.h"
#include "pictures/picture_source.h"

namespace tarnic {
namespace {

constexpr int kThumbnailSide = 32;

QIcon swatch(uint32_t colour) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(QColor(0x80, 0x80, 0x80));
  QPainter p(&image);
  p.fillRect(1, 1, 14, 14, QColor::fromRgb(colour));
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

void ParameterHelp::clear() {
  list_->clear();
  shows_ = Shows::Nothing;
}

void ParameterHelp::showPalette(const std::array<uint32_t, 64>& palette) {
  // Both tests are needed: palette_ keeps its value after clear and showPictures, when the list no
  // longer holds the swatches.
  if (shows_ == Shows::Palette && palette == palette_) return;
  palette_ = palette;
  list_->clear();
  list_->setIconSize(QSize(16, 16));
  for (size_t i = 0; i < palette.size(); ++i) {
    auto* item = new QListWidgetItem(swatch(palette[i]), QString::number(i), list_);
    item->setData(Qt::UserRole, int(i));
    const unsigned gpu = Tgd::colorToGpu(palette[i]);  // the colour as the module holds it
    item->setToolTip(QString("%1: 0x%2 (%3)").arg(i).arg(gpu, 4, 16, QChar('0')).arg(gpu));
  }
  shows_ = Shows::Palette;
}

void ParameterHelp::showPictures(const std::filesystem::path& folder) {
  list_->clear();
  list_->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
  for (int n = 1; n <= 512; ++n) {
    std::optional<std::string> name;
    try {
      name = pictureFileName(folder, std::to_string(n));
    } catch (const std::exception&) {
      continue;  // two files of the number: the walk says which
    }
    if (!name) continue;
    const std::filesystem::path file = folder / *name;
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail(file))), QString::number(n), list_);
    item->setData(Qt::UserRole, n);
  }
  shows_ = Shows::Pictures;
}

int ParameterHelp::numberAt(int row) const {
  const QListWidgetItem* item = list_->item(row);
  // Rows and picture numbers part once a number has no file: with pictures 1, 2 and 5, row 2 gives
  // 5. A row without an item gives -1.
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

// A picture that does not decode gets a grey square: the picture walk says what is wrong.
QImage ParameterHelp::thumbnail(const std::filesystem::path& file) {
  const QString key = QString::fromStdU32String(file.u32string());
  std::error_code error;
  // With the error_code a failed query does not throw; this line stands outside the try block.
  const auto modified = std::filesystem::last_write_time(file, error).time_since_epoch().count();
  if (auto at = thumbnails_.constFind(key); at != thumbnails_.constEnd() && at->modified == modified) {
    return at->image;
  }
  QImage image(kThumbnailSide, kThumbnailSide, QImage::Format_RGB32);
  image.fill(QColor(0x80, 0x80, 0x80));
  try {
    PictureFile picture(file, 0);
    const std::vector<uint8_t> rgb = picture.decodeRgb();
    if (rgb.empty()) throw std::runtime_error("refused");
    // This image only borrows rgb, which ends with the block; the conversion to RGB32 gives the
    // result pixels of its own. A 320 by 240 picture becomes 32 by 24.
    const QImage whole(rgb.data(), picture.width(), picture.height(), picture.width() * 3, QImage::Format_RGB888);
    image = whole.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
  } catch (const std::exception&) {
  }
  // The grey square is kept too, so a file that failed is not decoded again until its time
  // changes.
  thumbnails_.insert(key, {qint64(modified), image});
  return image;
}

}  // namespace tarnic
