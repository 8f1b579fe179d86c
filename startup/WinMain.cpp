/*
 * Initializes the application, creates Form1 as the main form on the taskbar and runs it; an
 * exception, or any other thrown value turned into an empty Exception, goes to ShowException.
 */
#include "startup/WinMain.h"
#include "mainwindow/Unit1.h"

std::int32_t WinMain(HINSTANCE /*hInstance*/, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/,
                     int /*nCmdShow*/) {
  try {
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(Form1);
    Application->Run();
  } catch (Exception& exception) {
    Application->ShowException(exception);
  } catch (...) {
    try {
      throw Exception("");
    } catch (Exception& exception) {
      Application->ShowException(exception);
    }
  }
  return 0;
}
