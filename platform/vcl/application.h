// TApplication on QApplication, and the application object.
// Implements: Initialize, MainFormOnTaskBar, CreateForm, Run, ShowException, HandleException
// and Title; the application owns its forms and destroys them with itself.
// Leaves out: OnException, ProcessMessages and the other application events.
#pragma once

#include <new>
#include <string>
#include <string_view>

#include "rtl/exceptions.h"
#include "vcl/components.h"

class TCustomForm;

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
  bool running_ = false;  // inside Run's event loop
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
