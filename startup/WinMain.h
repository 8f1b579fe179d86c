// The program's entry function, which the process entry hands to the platform's start-up.
#pragma once

#include "vcl/winmain.h"

std::int32_t WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
