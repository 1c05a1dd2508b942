#pragma once
// Window tests: the messages a user would have seen in message boxes, recorded.

#include <QStringList>

#include "window/message_presenter.h"

namespace tarnic::test {

class RecordingPresenter : public MessagePresenter {
 public:
  void show(Kind, const QString& text) override { messages << text; }
  bool ask(const QString& question) override {
    questions << question;
    return answer;
  }
  Answer choose(const QString& question, const QString&, const QString&, const QString&) override {
    choices << question;
    return choice;
  }
  QStringList messages;
  QStringList questions;
  QStringList choices;
  bool answer = true;              // what the user answers every question
  Answer choice = Answer::Second;  // and every choice of three: as if nothing were asked
};

inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace tarnic::test
