// The GUI entry convention that the platform's start-up calls: WinMain with the instance
// handle, a null previous instance, the command line after the program's name and the show
// command. The handle types are placeholders: nothing on Linux stands behind them.
#pragma once

#include <cstdint>

struct TInstanceData;
using HINSTANCE = TInstanceData*;
using LPSTR = char*;

inline constexpr int SW_SHOWDEFAULT = 10;

// The program's entry function; its result is the process's exit code.
using TWinMain = std::int32_t (*)(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                                  int nCmdShow);
