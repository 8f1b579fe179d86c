// A test build of the executable: the real start-up, WinMain and window, plus a hook that
// reports what the started window shows and how the program names itself, then closes the
// window as the user would.
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <iostream>

#include "mainwindow/Unit1.h"
#include "resources/version.h"
#include "rtl/float_fault.h"
#include "startup/WinMain.h"
#include "vcl/platform_start.h"

int main(int argc, char** argv) {
  TPlatformStart start;
  start.winMain = WinMain;
  start.version = kVersionText;
  start.productName = kProductName;
  start.onStarted = [] {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll] {
      TCustomForm* form = Application->MainForm();
      if (form == nullptr || !form->Visible()) return;
      poll->stop();
      int shownEdits = 0;
      for (int n = 1; n <= 34; ++n) {
        auto* edit = dynamic_cast<TEdit*>(form->FindComponent("Edit" + std::to_string(n)));
        if (edit != nullptr && edit->Visible()) ++shownEdits;
      }
      std::cout << "caption=" << form->Caption() << " main=" << (form == Form1)
                << " taskbar=" << Application->MainFormOnTaskBar() << " edits=" << shownEdits
                << " count=" << PublicationCount
                << " trapping=" << (getFloatFaultMode() == FloatFaultMode::trapping) << std::endl;
      // What captions the message boxes, and what the desktop matches the window by: the
      // Wayland app id and the X11 WM_CLASS, which Qt makes of the base name of its first
      // argument and the application name.
      const QString qtProgram = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
      std::cout << "title=" << Application->Title()
                << " desktop=" << QGuiApplication::desktopFileName().toStdString()
                << " wmclass=" << qtProgram.toStdString() << ','
                << QCoreApplication::applicationName().toStdString() << std::endl;
      form->Close();
      poll->deleteLater();
    });
    poll->start(20);
  };
  return PlatformMain(argc, argv, start);
}
