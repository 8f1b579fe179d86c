// TEdit, TLabel and TButton on QLineEdit, QLabel and QPushButton.
// Implements: TEdit's Text, MaxLength (0: no limit, the default) and OnChange (every change of
// the text: typing, deleting, paste, cut, undo and assignment), TLabel's Caption and AutoSize,
// TButton's Caption and OnClick. A button is never a default or cancel button: Enter and Esc do not
// press it. Leaves out: ReadOnly, PasswordChar, selection, alignment, word wrap, accelerators,
// focus controls of labels, modal results and every other event.
#pragma once

#include <string>

#include "vcl/controls.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* AOwner);

  std::string Text() const;
  void SetText(const std::string& value);
  // The most characters the edit keeps, typed, pasted or assigned; 0 means no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);

  TNotifyEvent OnChange;

  bool SetProperty(const FormProperty& property, TFormReader& reader) override;

 protected:
  int TextRole() const override;
  int BackgroundRole() const override;

 private:
  QLineEdit* edit_;
  int maxLength_ = 0;
};

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);

  std::string Caption() const;
  void SetCaption(const std::string& value);
  // When true the label's size follows its caption and font.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);

  bool SetProperty(const FormProperty& property, TFormReader& reader) override;
  void Loaded() override;

 protected:
  void FontChanged() override;

 private:
  void AdjustSize();

  QLabel* label_;
  bool autoSize_ = true;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);

  std::string Caption() const;
  void SetCaption(const std::string& value);

  TNotifyEvent OnClick;

  bool SetProperty(const FormProperty& property, TFormReader& reader) override;

 protected:
  int TextRole() const override;
  int BackgroundRole() const override;

 private:
  QPushButton* button_;
};
