// What the platform does around the program's WinMain: creates the QApplication and the
// application object (title from the executable's name), sets the locale from
// the environment, the floating-point fault mode to trapping and the user's number settings,
// calls WinMain, destroys the application object with its forms and returns WinMain's result.
// Where no display can be opened it says so on stderr and returns 1 without calling WinMain.
#pragma once

#include <functional>

struct TPlatformStart {
  const char* version = "";      // the version data of the executable
  const char* productName = "";  // likewise
  // Test builds only: runs once the application object exists, before WinMain.
  std::function<void()> onStarted;
};

int PlatformMain(int argc, char** argv, const TPlatformStart& start);
