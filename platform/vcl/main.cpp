// The process entry of the executable: the platform's start-up around WinMain.
#include "platform_start.h"
#include "wartomierz_version.h"

int main(int argc, char** argv) {
  return PlatformMain(argc, argv, {kVersionText, kProductName, {}});
}
