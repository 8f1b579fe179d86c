// The process entry of the executable: the platform's start-up around WinMain.
#include "resources/version.h"
#include "startup/WinMain.h"
#include "vcl/platform_start.h"

int main(int argc, char** argv) {
  return PlatformMain(argc, argv, {WinMain, kVersionText, kProductName, {}});
}
