// What the platform does around the program's WinMain: creates the QApplication and the
// application object (title from the running executable's own file, whatever argv[0] says;
// desktop file name "wartomierz"), sets the locale from the environment, the
// floating-point fault mode to trapping and the user's number settings, calls WinMain,
// destroys the application object with its forms and returns WinMain's result.
// Where Qt cannot open the window system the process says on stderr, under the title, that
// there is no display or which platform failed, and exits with 1 without calling WinMain.
#pragma once

#include <functional>

#include "vcl/winmain.h"

struct TPlatformStart {
  TWinMain winMain = nullptr;    // the program's entry function
  const char* version = "";      // the version data of the executable
  const char* productName = "";  // likewise; also the application name, the X11 window class
  // Test builds only: runs once the application object exists, before WinMain.
  std::function<void()> onStarted;
};

int PlatformMain(int argc, char** argv, const TPlatformStart& start);
