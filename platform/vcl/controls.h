// TControl, TGraphicControl and TWinControl on QWidget.
// Implements: bounds (Left, Top, Width, Height), Visible with Show and Hide, Enabled, Color with
// ParentColor, Font with ParentFont, Parent, and for windowed controls TabOrder and TabStop.
// Each control owns one QWidget; Qt's parent of that widget is the control's Parent.
// Leaves out: anchors, alignment, constraints, docking, hints, mouse and key events, messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/components.h"
#include "vcl/graphics.h"

class QWidget;
class TWinControl;
class TFormReader;
struct FormProperty;

class TControl : public TComponent {
 public:
  ~TControl() override;

  void SetName(const std::string& name) override;

  int Left() const;
  void SetLeft(int value);
  int Top() const;
  void SetTop(int value);
  int Width() const;
  void SetWidth(int value);
  int Height() const;
  void SetHeight(int value);
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  bool Enabled() const;
  void SetEnabled(bool value);

  TColor Color() const { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  // The Qt widget behind the control, for the platform and its tests.
  QWidget* Widget() const { return widget_; }

  // Sets one property read from a form description; false when the class has no such property.
  virtual bool SetProperty(const FormProperty& property, TFormReader& reader);
  // While loading, the font, the colour and the visibility are applied to the widget once,
  // here: a control built unparented is not given a palette twice, nor sized by Qt first.
  // They are applied while the control still counts as loading, so that what follows from
  // them (a label's size) is worked out once, by the derived class's Loaded.
  void Loaded() override;

 protected:
  TControl(TComponent* AOwner, QWidget* widget, TColor defaultColor, bool parentColor);

  // The palette roles of the control's text and background.
  virtual int TextRole() const;
  virtual int BackgroundRole() const;
  virtual void FontChanged() {}
  void ApplyFont();
  void ApplyColor();
  void ParentFontChanged();
  void ParentColorChanged();

 private:
  friend class TWinControl;

  void SetWidgetFont();
  void SetWidgetColor();

  QWidget* widget_;
  TWinControl* parent_ = nullptr;
  TFont font_;
  TColor color_;
  bool visible_ = true;
  bool parentColor_;
  bool parentFont_ = true;
  // What waits for Loaded: bits of Pending.
  enum Pending : std::uint8_t { kFontPending = 1, kColorPending = 2, kVisiblePending = 4 };
  std::uint8_t pending_ = 0;
};

// A control that never takes the focus (labels).
class TGraphicControl : public TControl {
 protected:
  using TControl::TControl;
};

class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int value);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);

  const std::vector<TControl*>& Controls() const { return controls_; }

  bool SetProperty(const FormProperty& property, TFormReader& reader) override;

 protected:
  TWinControl(TComponent* AOwner, QWidget* widget, TColor defaultColor, bool parentColor,
              bool tabStop);
  // Whether a click can focus the control when it is no tab stop.
  virtual bool ClickFocus() const { return true; }
  void ApplyFocusPolicy();
  void FontChanged() override;
  virtual void TabOrderChanged();

 private:
  friend class TControl;

  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
  bool tabStop_;
};
