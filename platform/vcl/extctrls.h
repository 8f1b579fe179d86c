// TPanel on QFrame.
// Implements: a container with a raised outer bevel of width 1 (no inner bevel, no border),
// the face colour by default, no tab stop, and a centred Caption.
// Leaves out: other bevel kinds and widths, alignment, docking, ParentBackground and themes.
#pragma once

#include <string>

#include "vcl/controls.h"

class QFrame;
class QLabel;

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* AOwner);

  std::string Caption() const;
  void SetCaption(const std::string& value);

  bool SetProperty(const FormProperty& property, TFormReader& reader) override;

 protected:
  bool ClickFocus() const override { return false; }

 private:
  QFrame* frame_;
  QLabel* caption_ = nullptr;
};
