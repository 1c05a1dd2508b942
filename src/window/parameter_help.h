#pragma once
// Help that shows what a parameter can be: for a colour number the palette as it stands for
// the selected command (swatch and number), for a picture number the pictures of the
// workspace's pic folder (number and thumbnail). A click on one puts its number into the
// parameter.

#include <QHash>
#include <QImage>
#include <QListWidget>
#include <array>
#include <cstdint>
#include <filesystem>

namespace tarnic {

class ParameterHelp {
 public:
  enum class Shows { Nothing, Palette, Pictures };
  explicit ParameterHelp(QListWidget* list) : list_(list) {}

  void showPalette(const std::array<uint32_t, 64>& palette);
  // The pictures 1 … 512 that have a file in `folder`, each with a small image of it.
  void showPictures(const std::filesystem::path& folder);
  void clear();
  Shows shows() const { return shows_; }
  // The number that the item at `row` stands for.
  int numberAt(int row) const;

 private:
  QImage thumbnail(const std::filesystem::path& file);

  QListWidget* list_;
  Shows shows_ = Shows::Nothing;
  std::array<uint32_t, 64> palette_{};
  // Thumbnails by file, kept while the file is unchanged.
  struct Thumbnail {
    qint64 modified = 0;
    QImage image;
  };
  QHash<QString, Thumbnail> thumbnails_;
};

}  // namespace tarnic
