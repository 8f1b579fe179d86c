// TCustomForm, TForm and TApplication on a top-level QWidget and QApplication.
// Implements: forms built empty (CreateNew) or from the description of their class, found by
// the class name in upper case among the RCDATA resources; Caption, ClientWidth, ClientHeight,
// BorderStyle (bsDialog: fixed size), BorderIcons, Position (poDefaultPosOnly: the window
// system places the window), Icon from Icon.Data, Scaled, PixelsPerInch, OldCreateOrder and
// TextHeight. Positions and sizes are 96-dpi pixels, which are Qt's device-independent pixels,
// so Qt's high-dpi scaling scales them.
// The application object: Initialize, MainFormOnTaskBar, CreateForm, Run, ShowException,
// HandleException and Title; it owns its forms and destroys them with itself.
// Leaves out: MDI, form styles, window states, modal forms, menus, hints, help, OnException,
// ProcessMessages and the other application events.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "controls.h"
#include "exceptions.h"
#include "form_loader.h"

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
  bool loading_ = false;
};

class TForm : public TCustomForm {
 public:
  TForm(TComponent* AOwner, int Dummy) : TCustomForm(AOwner, Dummy) {}
};

class TApplication : public TComponent {
 public:
  // Takes the title from the executable's path (see TitleFromExecutablePath).
  TApplication(TComponent* AOwner, std::string_view executablePath);
  ~TApplication() override;

  void Initialize() {}
  bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
  void SetMainFormOnTaskBar(bool value) { mainFormOnTaskBar_ = value; }

  // Allocates the form, stores it in Reference, then constructs it with this application as
  // its owner; the first form created becomes the main form. When construction fails,
  // Reference is null again and the exception passes on.
  template <class T>
  void CreateForm(T*& Reference) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* memory = ::operator new(sizeof(T));
    Reference = static_cast<T*>(memory);
    try {
      new (memory) T(this);
    } catch (...) {
      Reference = nullptr;
      ::operator delete(memory);
      throw;
    }
    FormCreated(Reference);
  }

  // Shows the main form and runs the event loop until the main form is closed.
  void Run();
  // The error dialog: the message, with "." added when it is not empty and its last
  // character's code is above U+002E, with the stop icon and OK, captioned with the title.
  void ShowException(const Exception& E);
  // Called inside a catch block: ends a mouse capture, ignores EAbort and shows anything else
  // in the error dialog (a non-Exception with an empty text).
  void HandleException(TObject* Sender);

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value) { title_ = value; }
  TCustomForm* MainForm() const { return mainForm_; }

 private:
  friend class TCustomForm;
  void FormCreated(TCustomForm* form);
  void FormDestroyed(TCustomForm* form);

  std::string title_;
  TCustomForm* mainForm_ = nullptr;
  bool mainFormOnTaskBar_ = false;
};

// The application object; the platform's start-up creates it before WinMain.
extern TApplication* Application;

// The title rule: the file name without its folder, cut at its first dot, every character
// after the first in lower case, the first unchanged.
//   "/usr/bin/wartomierz" -> "wartomierz"   "/opt/KALK.Test.bin" -> "Kalk"
std::string TitleFromExecutablePath(std::string_view path);

// Gives the windows without an icon of their own (the message boxes, a form without Icon.Data)
// the executable's icon MAINICON; the first call reads it, later calls do nothing. Reading it
// costs more than building the form, so the start-up leaves it until a window needs it.
void UseApplicationIcon();

// The error dialog's text for an exception message: "Floating point overflow" ->
// "Floating point overflow.", "Nie." and "" unchanged.
std::string ErrorDialogText(const std::string& message);
