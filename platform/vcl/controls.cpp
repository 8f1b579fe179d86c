/*
 * Each control wraps one QWidget and writes its bounds, enabled state, font, colour and visibility
 * to it. While the control is Loading, font, colour and visibility only set bits in pending_, and
 * Loaded applies each of them once. TWinControl::controls_ mirrors the Qt parent of each widget. A
 * change to a control's font or colour reaches its direct children that follow the parent.
 * SetProperty maps names from a form description onto the setters: TWinControl handles its own
 * properties, then defers to TControl.
 */
#include "vcl/controls.h"

#include <QObject>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "formstream/form_stream.h"
#include "vcl/form_loader.h"

TControl::TControl(TComponent* AOwner, QWidget* widget, TColor defaultColor, bool parentColor)
    : TComponent(AOwner), widget_(widget), color_(defaultColor), parentColor_(parentColor) {
  // Qt may destroy the widget with its Qt parent first; the control then forgets it.
  QObject::connect(widget_, &QObject::destroyed, [this] { widget_ = nullptr; });
  // Any font change, including one from Assign, marks the font as the control's own and applies
  // it.
  font_.OnChange = [this] {
    parentFont_ = false;  // a font of the control's own; ParentFontChanged sets it back
    ApplyFont();
  };
  // The colour is applied by the derived constructor: here BackgroundRole is still this class's.
}

TControl::~TControl() {
  // The lambda captures this, so a font change made later during destruction would call into a
  // partly destroyed control.
  font_.OnChange = nullptr;
  if (parent_ != nullptr) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  }
  if (widget_ != nullptr) {
    // Deleting the widget takes it out of its Qt parent: reparenting it first would only
    // make Qt resolve its font and palette once more.
    QObject::disconnect(widget_, &QObject::destroyed, nullptr, nullptr);
    delete widget_;
  }
}

void TControl::SetName(const std::string& name) {
  TComponent::SetName(name);
  if (widget_ != nullptr) widget_->setObjectName(QString::fromStdString(name));
}

// The bounds getters and setters use widget_ without a check, so they need the widget to be alive.
int TControl::Left() const {
  return widget_->x();
}
int TControl::Top() const {
  return widget_->y();
}
int TControl::Width() const {
  return widget_->width();
}
int TControl::Height() const {
  return widget_->height();
}
void TControl::SetLeft(int value) {
  // Each single-edge setter keeps the other three and makes one setGeometry call.
  SetBounds(value, Top(), Width(), Height());
}
void TControl::SetTop(int value) {
  SetBounds(Left(), value, Width(), Height());
}
void TControl::SetWidth(int value) {
  SetBounds(Left(), Top(), value, Height());
}
void TControl::SetHeight(int value) {
  SetBounds(Left(), Top(), Width(), value);
}
void TControl::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool value) {
  visible_ = value;
  // While loading, only visible_ is recorded.
  if (Loading()) {
    pending_ |= kVisiblePending;  // shown once it has its bounds, so Qt need not size it first
    return;
  }
  widget_->setVisible(value);
}

bool TControl::Enabled() const {
  return widget_->isEnabled();
}
void TControl::SetEnabled(bool value) {
  widget_->setEnabled(value);
}

void TControl::SetColor(TColor value) {
  color_ = value;
  // An explicit colour stops following the parent. Only direct children that follow the parent
  // take the new colour.
  parentColor_ = false;
  ApplyColor();
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (TControl* child : container->controls_) child->ParentColorChanged();
  }
}

void TControl::SetParentColor(bool value) {
  parentColor_ = value;
  // Turning this on copies the parent's colour now. Turning it off keeps the current colour but
  // stops following.
  if (value) ParentColorChanged();
  ApplyColor();
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  // Turning this off keeps the current font as the control's own.
  if (value) ParentFontChanged();
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  // With the widget gone, only the sibling bookkeeping above is done.
  if (widget_ == nullptr) return;
  if (parent_ == nullptr) {
    if (widget_->parentWidget() != nullptr) widget_->setParent(nullptr);
    return;
  }
  parent_->controls_.push_back(this);
  // Qt hides a widget whose parent changes, so SetVisible restores the recorded visibility. The
  // font and colour are then taken from the new parent if the control follows it.
  widget_->setParent(parent_->Widget());
  SetVisible(visible_);
  ParentFontChanged();
  ParentColorChanged();
}

int TControl::TextRole() const {
  return QPalette::WindowText;
}
int TControl::BackgroundRole() const {
  return QPalette::Window;
}

void TControl::Loaded() {
  // The bits are read and cleared in one step. If the widget is gone, they are dropped.
  const std::uint8_t pending = std::exchange(pending_, 0);
  if (widget_ != nullptr) {
    if ((pending & kFontPending) != 0) SetWidgetFont();
    if ((pending & kColorPending) != 0) SetWidgetColor();
    // Visibility comes last, so the widget appears with its font and palette already set.
    if ((pending & kVisiblePending) != 0) widget_->setVisible(visible_);
  }
  TComponent::Loaded();
}

void TControl::ApplyFont() {
  if (widget_ == nullptr) return;
  if (Loading()) {
    pending_ |= kFontPending;
    return;
  }
  SetWidgetFont();
}

void TControl::SetWidgetFont() {
  widget_->setFont(font_.ToQFont());
  QPalette palette = widget_->palette();
  const QColor text = ToQColor(font_.Color());
  // Only the Active and Inactive groups get the font colour; the Disabled group keeps its own.
  const auto role = static_cast<QPalette::ColorRole>(TextRole());
  // A palette of its own costs Qt a resolve on every change: set one only where it differs.
  if (palette.color(QPalette::Active, role) != text ||
      palette.color(QPalette::Inactive, role) != text) {
    palette.setColor(QPalette::Active, role, text);
    palette.setColor(QPalette::Inactive, role, text);
    widget_->setPalette(palette);
  }
  // For a windowed control, this passes the new font to the children that follow it.
  FontChanged();
}

void TControl::ApplyColor() {
  if (widget_ == nullptr) return;
  if (Loading()) {
    pending_ |= kColorPending;
    return;
  }
  SetWidgetColor();
}

void TControl::SetWidgetColor() {
  const auto role = static_cast<QPalette::ColorRole>(BackgroundRole());
  // A control following its parent on the Window role leaves its palette alone and fills no
  // background.
  if (parentColor_ && role == QPalette::Window) {
    // The parent's background shows through.
    widget_->setAutoFillBackground(false);
    return;
  }
  QPalette palette = widget_->palette();
  const QColor background = ToQColor(color_);
  if (palette.color(QPalette::Active, role) != background ||
      palette.color(QPalette::Inactive, role) != background ||
      palette.color(QPalette::Disabled, role) != background) {
    palette.setColor(role, background);  // every colour group: disabled edits keep it too
    widget_->setPalette(palette);
  }
  // Only the Window role fills the background automatically.
  widget_->setAutoFillBackground(role == QPalette::Window);
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || parent_ == nullptr) return;
  font_.Assign(parent_->Font());
  parentFont_ = true;  // the font's OnChange took the parent's for one of the control's own
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || parent_ == nullptr) return;
  // The colour is copied without SetColor, so parentColor_ stays true and the children are not
  // notified.
  color_ = parent_->Color();
  ApplyColor();
}

bool TControl::SetProperty(const FormProperty& property, TFormReader& reader) {
  (void)reader;
  const std::string& name = property.name;
  if (name == "Left") {
    SetLeft(TFormReader::Integer(property));
  } else if (name == "Top") {
    SetTop(TFormReader::Integer(property));
  } else if (name == "Width") {
    SetWidth(TFormReader::Integer(property));
  } else if (name == "Height") {
    SetHeight(TFormReader::Integer(property));
  } else if (name == "Visible") {
    SetVisible(TFormReader::Boolean(property));
  } else if (name == "Enabled") {
    SetEnabled(TFormReader::Boolean(property));
  } else if (name == "Color") {
    SetColor(TFormReader::Color(property));
  } else if (name == "ParentColor") {
    SetParentColor(TFormReader::Boolean(property));
  } else if (name == "ParentFont") {
    SetParentFont(TFormReader::Boolean(property));
  } else if (name == "Font.Name") {
    font_.SetName(TFormReader::String(property));
  } else if (name == "Font.Height") {
    font_.SetHeight(TFormReader::Integer(property));
  } else if (name == "Font.Color") {
    font_.SetColor(TFormReader::Color(property));
  } else if (name == "Font.Charset") {
    std::int64_t charset = DEFAULT_CHARSET;
    // The identifier DEFAULT_CHARSET gives DEFAULT_CHARSET and an integer gives itself. Anything
    // else becomes -1 so that it fails the range check: 238 passes, 300 and "abc" do not.
    if (property.value.type != FormValueType::Ident || property.value.text != "DEFAULT_CHARSET") {
      charset = property.value.isInteger() ? property.value.integer : -1;
    }
    if (charset < 0 || charset > 255) {
      TFormReader::InvalidValue(property, "DEFAULT_CHARSET or a charset of 0 to 255");
    }
    font_.SetCharset(static_cast<std::uint8_t>(charset));
  } else if (name == "Font.Style") {
    using enum TFontStyle;
    // Each flag name read from the description maps to its TFontStyle bit.
    font_.SetStyle(static_cast<TFontStyles>(
        TFormReader::SetFlags(property, {{"fsBold", static_cast<unsigned>(fsBold)},
                                         {"fsItalic", static_cast<unsigned>(fsItalic)},
                                         {"fsUnderline", static_cast<unsigned>(fsUnderline)},
                                         {"fsStrikeOut", static_cast<unsigned>(fsStrikeOut)}})));
  } else {
    // An unknown name is left to the caller.
    return false;
  }
  return true;
}

TWinControl::TWinControl(TComponent* AOwner, QWidget* widget, TColor defaultColor, bool parentColor,
                         bool tabStop)
    : TControl(AOwner, widget, defaultColor, parentColor), tabStop_(tabStop) {}

TWinControl::~TWinControl() {
  // Children that the form does not own stay alive: they only lose their parent.
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
}

void TWinControl::SetTabOrder(int value) {
  tabOrder_ = value;
  TabOrderChanged();
}

void TWinControl::SetTabStop(bool value) {
  tabStop_ = value;
  ApplyFocusPolicy();
}

void TWinControl::ApplyFocusPolicy() {
  if (Widget() == nullptr) return;
  // A tab stop takes focus from both Tab and clicks. Otherwise, ClickFocus decides between
  // click-only focus and none.
  Widget()->setFocusPolicy(tabStop_ ? Qt::StrongFocus
                                    : (ClickFocus() ? Qt::ClickFocus : Qt::NoFocus));
}

void TWinControl::FontChanged() {
  // The children that follow the parent take the new font. Each one's own FontChanged then passes
  // it further down.
  for (TControl* child : controls_) child->ParentFontChanged();
}

void TWinControl::TabOrderChanged() {
  // The notice climbs the parent chain until a control with no parent or an override stops it.
  if (Parent() != nullptr) Parent()->TabOrderChanged();
}

bool TWinControl::SetProperty(const FormProperty& property, TFormReader& reader) {
  // The windowed properties are handled here. Every other name falls through to TControl.
  if (property.name == "TabOrder") {
    SetTabOrder(TFormReader::Integer(property));
  } else if (property.name == "TabStop") {
    SetTabStop(TFormReader::Boolean(property));
  } else {
    return TControl::SetProperty(property, reader);
  }
  return true;
}
