/*
 * Turns one row's k, m and Pc into P, Pu and U, and sums those results over a span of rows. Every
 * operation goes through the checked helpers, so a fault follows the process's fault mode. Under
 * that mode, a row's fields keep whatever was stored before the faulting step.
 */
#include "mainwindow/share_rule.h"

#include "rtl/float_fault.h"

void ComputeRowShare(PublicationRow& row) {
  const long double k = row.k;
  const long double m = row.m;
  const long double pc = row.Pc;

  long double p;
  if (row.Pc <= 20) {
    p = checkedMultiply(checkedDivide(k, m), pc);  // (k / m) * Pc, not (k * Pc) / m
  } else if (row.Pc >= 100) {
    p = pc;
  } else {
    // k/m is rounded to double before the root is taken. For k 1, m 4 that is exactly 0.25, and
    // the root 0.5 gives P 25 for Pc 50.
    const double q = storeDouble(checkedDivide(k, m));
    p = checkedMultiply(pc, checkedSqrt(q));
  }
  row.P = storeDouble(p);
  row.Pu = storeDouble(checkedDivide(row.P, k));
  row.U = storeDouble(checkedDivide(checkedDivide(row.P, pc), k));  // (P / Pc) / k
}

ShareTotals ComputeShareTotals(std::span<const PublicationRow> rows) {
  if (rows.empty()) return {};
  // The sums start from the first row rather than from zero, so a single row's totals are exactly
  // its own values with no addition at all.
  ShareTotals totals{rows[0].U, rows[0].Pu, rows[0].P};
  for (const PublicationRow& row : rows.subspan(1)) {
    totals.U = checkedAdd(totals.U, row.U);
    totals.Pu = checkedAdd(totals.Pu, row.Pu);
    totals.P = checkedAdd(totals.P, row.P);
  }
  return totals;
}
