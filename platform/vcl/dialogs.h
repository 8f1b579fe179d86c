// The message box and the error dialog.
// Implements: modal Qt dialogs captioned with the application's title, centred on the screen,
// wrapping the text at half the screen's width. A dialog never grows beyond the screen's
// available area: a text too long for it scrolls inside, and the button stays in view. The info box
// has no icon and one default "OK" that Esc also closes; the error dialog has the stop icon and
// "OK". Both go through one presenter, so that tests can record dialogs instead of showing them.
// Leaves out: task dialogs, other buttons, results, help and owner windows.
#pragma once

#include <string>

enum class DialogKind { Info, Error };

class DialogPresenter {
 public:
  virtual ~DialogPresenter() = default;
  // Returns when the dialog is closed.
  virtual void Present(DialogKind kind, const std::string& caption, const std::string& text) = 0;
};

// Installs a presenter (null: the real Qt dialogs) and returns the one it replaces.
DialogPresenter* SetDialogPresenter(DialogPresenter* presenter);

// Shows the text in the message box and returns when the box is closed.
void ShowInfoBox(const std::string& text);
// Shows the text as it is in the error dialog (TApplication::ShowException adds the full stop).
void ShowErrorBox(const std::string& text);
