// TCustomForm and TForm on a top-level QWidget.
// Implements: forms built empty (CreateNew) or from the description of their class, found by
// the class name in upper case among the RCDATA resources; Caption, ClientWidth, ClientHeight,
// BorderStyle (bsDialog: fixed size), BorderIcons, Position (poDefaultPosOnly: the window
// system places the window), Icon from Icon.Data, Scaled, PixelsPerInch, OldCreateOrder and
// TextHeight. Positions and sizes are 96-dpi pixels, which are Qt's device-independent pixels,
// so Qt's high-dpi scaling scales them.
// Leaves out: MDI, form styles, window states, modal forms, menus, hints and help.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/application.h"
#include "vcl/controls.h"
#include "vcl/form_loader.h"

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };

enum class TBorderIcon : std::uint8_t {
  biSystemMenu = 1,
  biMinimize = 2,
  biMaximize = 4,
  biHelp = 8
};
using TBorderIcons = std::uint8_t;  // a set of TBorderIcon bits

enum class TPosition { poDesigned, poDefaultPosOnly };

class TCustomForm : public TWinControl {
 public:
  // CreateNew: an empty form, without controls and without reading a description.
  TCustomForm(TComponent* AOwner, int Dummy);
  ~TCustomForm() override;

  std::string Caption() const;
  void SetCaption(const std::string& value);
  int ClientWidth() const;
  void SetClientWidth(int value);
  int ClientHeight() const;
  void SetClientHeight(int value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value) { position_ = value; }
  bool Scaled() const { return scaled_; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  bool OldCreateOrder() const { return oldCreateOrder_; }
  int TextHeight() const { return textHeight_; }

  // Closes the window; closing the main form ends TApplication::Run.
  void Close();

  bool SetProperty(const FormProperty& property, TFormReader& reader) override;
  void Loaded() override;

 protected:
  // The second step of Create, run by the form class's constructor once the object exists:
  // reads the description named after the class (TForm1 -> TFORM1) into the published fields.
  // Raises EResNotFound when there is none.
  void ReadDescription(const TPublishedTable& table);
  void TabOrderChanged() override;

 private:
  friend class TApplication;
  // Drops the descriptions read so far: the application does so once its forms are built, so
  // that the parsed trees do not stay in memory; a form created later reads its own again.
  static void ForgetDescriptions();
  void ApplyWindowFlags();
  void ApplyFixedSize();
  void ResizeClient(int width, int height);
  void UpdateTabChain();

  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_ = static_cast<TBorderIcons>(TBorderIcon::biSystemMenu) |
                              static_cast<TBorderIcons>(TBorderIcon::biMinimize) |
                              static_cast<TBorderIcons>(TBorderIcon::biMaximize);
  TPosition position_ = TPosition::poDefaultPosOnly;
  bool scaled_ = true;
  int pixelsPerInch_ = 96;
  bool oldCreateOrder_ = false;
  int textHeight_ = 13;
};

class TForm : public TCustomForm {
 public:
  TForm(TComponent* AOwner, int Dummy) : TCustomForm(AOwner, Dummy) {}
};
