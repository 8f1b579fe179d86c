/*
 * Every 200 ms, while events are processed, an active modal widget that was not allowed fails the
 * test and is closed: a QDialog is rejected, any other widget is closed.
 */
#include "tests/support/modal_dialog_guard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>

ModalDialogGuard::ModalDialogGuard() {
  timer_.setInterval(200);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || allowed_) return;
    ADD_FAILURE() << "an unexpected modal dialog was left open: "
                  << modal->windowTitle().toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  });
  timer_.start();
}
