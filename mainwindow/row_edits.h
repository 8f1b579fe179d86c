// The edits of the five publication rows: row i (1 to 5) is Edit(6i-5) .. Edit(6i),
// that is k, m, Pc, P, Pu and U.
#pragma once

#include <array>

#include "mainwindow/Unit1.h"

struct RowEdits {
  TEdit* k;
  TEdit* m;
  TEdit* Pc;
  TEdit* P;
  TEdit* Pu;
  TEdit* U;
};

constexpr int kRowCount = 5;

// Rows 1 to 5 of the given window, in order.
inline std::array<RowEdits, kRowCount> RowEditsOf(const TForm1& f) {
  return {{
      {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6},
      {f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12},
      {f.Edit13, f.Edit14, f.Edit15, f.Edit16, f.Edit17, f.Edit18},
      {f.Edit19, f.Edit20, f.Edit21, f.Edit22, f.Edit23, f.Edit24},
      {f.Edit25, f.Edit26, f.Edit27, f.Edit28, f.Edit29, f.Edit30},
  }};
}
