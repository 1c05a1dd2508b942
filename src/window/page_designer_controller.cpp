#include "window/page_designer_controller.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QTabWidget>

#include "designer/screen_png.h"
#include "window/error_handler.h"
#include "window/form_builder.h"
#include "window/widget_text.h"
#include "window/widgets/button_group.h"
#include "window/widgets/category_buttons.h"
#include "window/widgets/lcd_screen.h"
#include "window/widgets/value_list_editor.h"

namespace tarnic {
namespace {

constexpr int kConsoleTab = 0;
constexpr int kDesignerTab = 1;

}  // namespace

PageDesignerController::PageDesignerController(const FlashImage& flash, DesignerTab& tab, ConsoleTab& console,
                                               QTabWidget& pages, MessagePresenter& presenter, QObject* parent)
    : QObject(parent), tab_(tab), gscript_(console.gscript), pages_(pages), presenter_(presenter), lcd_(tab.lcd) {
  designer_ = std::make_unique<PageDesigner>(
      flash, [memo6 = tab.memo6](const std::string& line) { form::addLine(memo6, fromCp936(line)); });
  tab_.lcd->setScreen(&designer_->screen());
  chooseScreenFile_ = [this] {
    return QFileDialog::getSaveFileName(tab_.lcd, form::text("保存模拟屏幕"), "screen.png", "PNG (*.png)");
  };
  connectHandlers(console);
  setResolution();
}

PageDesignerController::~PageDesignerController() {
  // The screen widget may outlive the screen it paints.
  if (lcd_) lcd_->setScreen(nullptr);
}

void PageDesignerController::connectHandlers(ConsoleTab& console) {
  auto on = [this](auto action) { return guarded(presenter_, action); };
  connect(console.button21, &QPushButton::clicked, this, on([this] { enter(); }));
  connect(tab_.button11, &QPushButton::clicked, this, on([this] { importScript(); }));
  connect(tab_.button19, &QPushButton::clicked, this, on([this] { drawList(); }));
  connect(tab_.button13, &QPushButton::clicked, this, on([this] { endDesign(); }));
  connect(tab_.button20, &QPushButton::clicked, this, on([this] { refreshCommandText(); }));
  connect(tab_.categoryButtons2, &CategoryButtons::buttonClicked, this,
          [this, on](int, int, const QString& caption) { on([this, caption] { pickCommand(caption); })(); });
  connect(tab_.cmdlist, &ButtonGroup::buttonClicked, this, [this](int index) { selectEntry(index); });
  connect(tab_.cmdlist, &ButtonGroup::buttonMoved, this, [this](int from, int to) { designer_->moveEntry(from, to); });
  // A choice from the list, and each keystroke in the field (a text that is no item means
  // the default size).
  connect(tab_.fbl, &QComboBox::currentIndexChanged, this, on([this] { setResolution(); }));
  connect(tab_.fbl->lineEdit(), &QLineEdit::textEdited, this, on([this] { setResolution(); }));
  connect(tab_.cmdedit, &QLineEdit::textChanged, this,
          [this, on](const QString& text) { on([this, text] { commandTextChanged(text); })(); });
  connect(tab_.ve, &ValueListEditor::stringsChanged, this, on([this] { parametersChanged(); }));
  // Taken from where the focus lands, in one place: Qt tells the widget that gains the
  // focus before it tells anyone that the other one lost it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && now == tab_.cmdedit) {
      designer_->editFocus = EditFocus::CommandText;
    } else if (tab_.ve->holds(now)) {
      designer_->editFocus = EditFocus::Parameters;
    } else {
      designer_->editFocus = EditFocus::None;
    }
  });
  connect(tab_.lcd, &LcdScreen::saveRequested, this, on([this] { saveScreen(); }));
  tab_.panel12->installEventFilter(this);
}

bool PageDesignerController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tab_.panel12 && event->type() == QEvent::Resize) centreScreen();
  return false;
}

void PageDesignerController::enter() {
  pages_.setCurrentIndex(kDesignerTab);
  tab_.button11->click();
}

void PageDesignerController::importScript() {
  designer_->importScript(cp936Text(gscript_->toPlainText()));
  showEntries();
  // The editors showed an entry of the list that is gone.
  tab_.cmdedit->clear();
  tab_.ve->setStrings({});
  tab_.cmdms->setPlainText(form::text("语法描述："));
  drawList();
}

void PageDesignerController::drawList() {
  tab_.lcd->update();  // also after a command that stops the list
  designer_->drawList();
}

void PageDesignerController::endDesign() {
  gscript_->clear();
  for (const std::string& line : designer_->scriptLines()) form::addLine(gscript_, fromCp936(line));
  pages_.setCurrentIndex(kConsoleTab);
}

void PageDesignerController::pickCommand(const QString& caption) {
  if (!designer_->pickCommand(toCp936(caption))) return;
  tab_.cmdlist->addButton(fromCp936(designer_->entries().back()));
  showSelection();
  drawList();
}

void PageDesignerController::selectEntry(int index) {
  designer_->selectEntry(index);
  showSelection();
}

void PageDesignerController::refreshCommandText() {
  const int selected = designer_->selectedEntry();
  if (selected >= 0) tab_.cmdedit->setText(fromCp936(designer_->entries()[size_t(selected)]));
}

void PageDesignerController::setResolution() {
  const int item = form::selectedItem(tab_.fbl);
  const std::string text = item < 0 ? std::string() : tab_.fbl->itemText(item).toStdString();
  designer_->setResolution(item < 0 ? std::nullopt : std::optional<std::string_view>(text));
  tab_.lcd->resize(designer_->screen().width(), designer_->screen().height());
  tab_.lcd->update();
  centreScreen();
}

// A screen larger than the panel stands out of it on both sides, still centred.
void PageDesignerController::centreScreen() {
  tab_.lcd->move((tab_.panel12->width() - tab_.lcd->width()) / 2, (tab_.panel12->height() - tab_.lcd->height()) / 2);
}

void PageDesignerController::commandTextChanged(const QString& text) {
  if (!designer_->editCommandText(toCp936(text))) return;
  tab_.cmdlist->setCaption(designer_->selectedEntry(), text);
  showParameters();  // before drawing, so that the editor follows even a line that cannot be drawn
  drawList();
}

void PageDesignerController::parametersChanged() {
  std::vector<std::string> values;
  for (int row = 0; row < tab_.ve->rowCount(); ++row) values.push_back(toCp936(tab_.ve->value(row)));
  const auto line = designer_->editParameters(values);
  if (!line) return;
  tab_.cmdlist->setCaption(designer_->selectedEntry(), fromCp936(*line));
  tab_.cmdedit->setText(fromCp936(*line));
  drawList();
}

void PageDesignerController::saveScreen() {
  const QString file = chooseScreenFile_();
  if (!file.isEmpty()) saveScreenPng(designer_->screen(), file.toStdString());
}

void PageDesignerController::showSelection() {
  const int selected = designer_->selectedEntry();
  tab_.cmdedit->setText(selected < 0 ? QString() : fromCp936(designer_->entries()[size_t(selected)]));
  tab_.cmdlist->setItemIndex(selected);
  showParameters();
}

void PageDesignerController::showParameters() {
  const Parameters p = designer_->parameters();
  tab_.cmdms->clear();
  for (const std::string& line : p.help) form::addLine(tab_.cmdms, fromCp936(line));
  QStringList rows;
  for (const ParameterRow& row : p.rows) rows << fromCp936(row.key) + '=' + fromCp936(row.value);
  tab_.ve->setStrings(rows);
}

void PageDesignerController::showEntries() {
  tab_.cmdlist->clearButtons();
  for (const std::string& entry : designer_->entries()) tab_.cmdlist->addButton(fromCp936(entry));
}

}  // namespace tarnic
