#pragma once
// ImageList1: the icons that button groups use to mark their selected button.

#include <QIcon>
#include <QObject>
#include <vector>

namespace tarnic {

class ImageList : public QObject {
  Q_OBJECT

 public:
  explicit ImageList(QObject* parent = nullptr);

  int count() const { return static_cast<int>(icons_.size()); }
  QIcon icon(int index) const;  // an empty icon for an index that does not exist

  // The one icon of 16 × 16 pixels: the selection mark.
  static constexpr int kSelectionMark = 0;

 private:
  std::vector<QIcon> icons_;
};

}  // namespace tarnic
