#pragma once
// Every message box of the program goes through one presenter, so that window tests can
// record the messages instead of blocking on a dialog.

#include <QString>

class QWidget;

namespace tarnic {

class MessagePresenter {
 public:
  enum class Kind { Information, Error };
  virtual ~MessagePresenter() = default;
  virtual void show(Kind kind, const QString& text) = 0;
  // A yes-or-no question; true for yes.
  virtual bool ask(const QString& question) = 0;
  // A question with two answers and a third that does neither (Escape too).
  enum class Answer { First, Second, Neither };
  virtual Answer choose(const QString& question, const QString& first, const QString& second,
                        const QString& neither) = 0;
};

// Modal message boxes over `parent`, as the user sees them.
class DialogMessagePresenter : public MessagePresenter {
 public:
  explicit DialogMessagePresenter(QWidget* parent = nullptr) : parent_(parent) {}
  // Boxes shown before the window exists have no parent; later ones centre on it.
  void setParent(QWidget* parent) { parent_ = parent; }
  void show(Kind kind, const QString& text) override;
  bool ask(const QString& question) override;
  Answer choose(const QString& question, const QString& first, const QString& second, const QString& neither) override;

 private:
  QWidget* parent_;
};

}  // namespace tarnic
