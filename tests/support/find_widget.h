// Finds a control's widget below `root` by its object name, which the form loader sets to the
// control's name; a missing one fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <string>

inline QWidget* findWidget(QWidget* root, const std::string& name) {
  auto* found = root->findChild<QWidget*>(QString::fromStdString(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}
