#include "vcl/stdctrls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <limits>

#include "vcl/event_dispatch.h"
#include "vcl/form_loader.h"

namespace {

constexpr int kNoLimit = std::numeric_limits<int>::max();

// QLineEdit has no "no limit" of its own: it cuts texts at 32,767 characters. Lifting that
// limit costs a relayout of the edit's text, a tenth of building the whole window, so an edit
// without a limit lifts it when the user first reaches it (a key, the mouse, the input method,
// a drop) or when a longer text is assigned.
class TLimitLifter final : public QObject {
 public:
  static TLimitLifter& Instance() {
    static TLimitLifter lifter;
    return lifter;
  }
  void Lift(QLineEdit* edit) {
    edit->removeEventFilter(this);
    if (edit->maxLength() != kNoLimit) edit->setMaxLength(kNoLimit);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
      case QEvent::InputMethod:
      case QEvent::FocusIn:
      case QEvent::MouseButtonPress:
      case QEvent::ContextMenu:
      case QEvent::DragEnter:
      case QEvent::Drop:
        Lift(static_cast<QLineEdit*>(watched));
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

TEdit::TEdit(TComponent* AOwner)
    : TWinControl(AOwner, new QLineEdit, clWindow, false, true),
      edit_(static_cast<QLineEdit*>(Widget())) {
  SetMaxLength(0);
  ApplyColor();
  ApplyFocusPolicy();
  QObject::connect(edit_, &QLineEdit::textChanged, [this] { DispatchEvent(OnChange, this); });
}

std::string TEdit::Text() const {
  return edit_->text().toStdString();
}
void TEdit::SetText(const std::string& value) {
  // UTF-8 has at least as many bytes as the text has UTF-16 units.
  if (maxLength_ == 0 && value.size() > static_cast<std::size_t>(edit_->maxLength())) {
    TLimitLifter::Instance().Lift(edit_);
  }
  edit_->setText(QString::fromStdString(value));
}

void TEdit::SetMaxLength(int value) {
  maxLength_ = value;
  if (value > 0) {
    edit_->removeEventFilter(&TLimitLifter::Instance());
    edit_->setMaxLength(value);
  } else if (edit_->maxLength() != kNoLimit) {
    edit_->installEventFilter(&TLimitLifter::Instance());
  }
}

int TEdit::TextRole() const {
  return QPalette::Text;
}
int TEdit::BackgroundRole() const {
  return QPalette::Base;
}

bool TEdit::SetProperty(const FormProperty& property, TFormReader& reader) {
  if (property.name == "Text") {
    SetText(TFormReader::String(property));
  } else if (property.name == "MaxLength") {
    SetMaxLength(TFormReader::Integer(property, 0));
  } else if (property.name == "OnChange") {
    reader.BindEvent(property, OnChange);
  } else {
    return TWinControl::SetProperty(property, reader);
  }
  return true;
}

TLabel::TLabel(TComponent* AOwner)
    : TGraphicControl(AOwner, new QLabel, clBtnFace, true), label_(static_cast<QLabel*>(Widget())) {
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setFocusPolicy(Qt::NoFocus);
  ApplyColor();
}

std::string TLabel::Caption() const {
  return label_->text().toStdString();
}

void TLabel::SetCaption(const std::string& value) {
  label_->setText(QString::fromStdString(value));
  AdjustSize();
}

void TLabel::SetAutoSize(bool value) {
  autoSize_ = value;
  AdjustSize();
}

void TLabel::FontChanged() {
  AdjustSize();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustSize();
}

void TLabel::AdjustSize() {
  // While loading, the described size stands until the font and caption are all known.
  if (!autoSize_ || Loading() || Widget() == nullptr) return;
  // The text's extent: its advance and the font's ascent plus descent.
  const QFontMetrics metrics(label_->font());
  label_->resize(metrics.horizontalAdvance(label_->text()), metrics.height());
}

bool TLabel::SetProperty(const FormProperty& property, TFormReader& reader) {
  if (property.name == "Caption") {
    SetCaption(TFormReader::String(property));
  } else if (property.name == "AutoSize") {
    SetAutoSize(TFormReader::Boolean(property));
  } else {
    return TGraphicControl::SetProperty(property, reader);
  }
  return true;
}

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner, new QPushButton, clBtnFace, false, true),
      button_(static_cast<QPushButton*>(Widget())) {
  button_->setAutoDefault(false);
  button_->setDefault(false);
  ApplyColor();
  ApplyFocusPolicy();
  QObject::connect(button_, &QPushButton::clicked, [this] { DispatchEvent(OnClick, this); });
}

std::string TButton::Caption() const {
  return button_->text().toStdString();
}
void TButton::SetCaption(const std::string& value) {
  button_->setText(QString::fromStdString(value));
}

int TButton::TextRole() const {
  return QPalette::ButtonText;
}
int TButton::BackgroundRole() const {
  return QPalette::Button;
}

bool TButton::SetProperty(const FormProperty& property, TFormReader& reader) {
  if (property.name == "Caption") {
    SetCaption(TFormReader::String(property));
  } else if (property.name == "OnClick") {
    reader.BindEvent(property, OnClick);
  } else {
    return TWinControl::SetProperty(property, reader);
  }
  return true;
}
