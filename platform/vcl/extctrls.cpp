/*
 * Builds a panel as a raised QFrame bevel whose caption label is created only when a first
 * non-empty caption is set, centred by a margin-free vertical layout. During form loading, Caption
 * arrives through SetProperty and every other property goes on to TWinControl.
 */
#include "vcl/extctrls.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "vcl/form_loader.h"

TPanel::TPanel(TComponent* AOwner)
    : TWinControl(AOwner, new QFrame, clBtnFace, false, false),
      frame_(static_cast<QFrame*>(Widget())) {
  frame_->setFrameShape(QFrame::Panel);
  frame_->setFrameShadow(QFrame::Raised);
  frame_->setLineWidth(1);
  ApplyColor();
  ApplyFocusPolicy();
}

std::string TPanel::Caption() const {
  return caption_ == nullptr ? std::string() : caption_->text().toStdString();
}

void TPanel::SetCaption(const std::string& value) {
  if (caption_ == nullptr) {
    // An empty caption set before any label exists creates nothing, so Caption keeps returning an
    // empty string.
    if (value.empty()) return;
    caption_ = new QLabel(frame_);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(frame_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption_);
  }
  caption_->setText(QString::fromStdString(value));
}

bool TPanel::SetProperty(const FormProperty& property, TFormReader& reader) {
  if (property.name == "Caption") {
    SetCaption(TFormReader::String(property));
    return true;
  }
  return TWinControl::SetProperty(property, reader);
}
