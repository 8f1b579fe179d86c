// The publication share rule: from k, m and Pc of one publication to P, Pu and U, and the
// totals over the publications in use. Arithmetic in extended precision under the process's
// FloatFaultMode; values are rounded to double only where they are stored into the row and
// where k / m is taken as the argument of the root.
//   (k 3, m 5, Pc 10)  -> P 6,   Pu 2,  U 0.2      lower range, Pc <= 20
//   (k 1, m 4, Pc 50)  -> P 25,  Pu 25, U 0.5      root range, 20 < Pc < 100
//   (k 2, m 3, Pc 140) -> P 140, Pu 70, U 0.5      upper range, Pc >= 100
#pragma once

#include <span>

struct PublicationRow {
  double k = 0;
  double m = 0;
  double Pc = 0;
  double P = 0;
  double Pu = 0;
  double U = 0;
};

// Stores P, then Pu, then U. Under trapping a faulting operation raises its exception and
// stores nothing; what the row received before it stays.
void ComputeRowShare(PublicationRow& row);

struct ShareTotals {
  long double U = 0;
  long double Pu = 0;
  long double P = 0;
};

// Sums of U, Pu and P over the given rows, added in row order, never rounded to double.
ShareTotals ComputeShareTotals(std::span<const PublicationRow> rows);
