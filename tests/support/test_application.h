// The QApplication and the application object for tests and benchmarks of the window platform.
#pragma once

// Creates both on first use (offscreen unless QT_QPA_PLATFORM is set) and keeps them for the
// program's life.
void EnsureTestApplication();
