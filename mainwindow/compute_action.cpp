#include <algorithm>
#include <span>

#include "mainwindow/Unit1.h"
#include "mainwindow/row_edits.h"
#include "mainwindow/share_rule.h"
#include "rtl/float_fault.h"
#include "rtl/locale_settings.h"
#include "rtl/number_text.h"
#include "vcl/dialogs.h"

namespace {

constexpr char kCatchMessage[] = "Podaj całkowitą wartość punktową publikacji.";
constexpr char kWarningK[] = "Nieprawidłowa wartość k";

// Each field is stored right after its own conversion, so a failure leaves the fields before
// it with their new values and the rest with their old ones. Storing a number beyond the
// double range is an overflow under trapping.
void ReadRow(const RowEdits& edits, PublicationRow& row, const TFormatSettings& settings) {
  row.k = storeDouble(ParseLocaleFloat(edits.k->Text(), settings));
  row.m = storeDouble(ParseLocaleFloat(edits.m->Text(), settings));
  row.Pc = storeDouble(ParseLocaleFloat(edits.Pc->Text(), settings));
}

void ComputeRows(std::span<PublicationRow> rows) {
  for (PublicationRow& row : rows) ComputeRowShare(row);
}

}  // namespace

void TForm1::Button1Click(TObject* /*Sender*/) {
  const int n = PublicationCount;
  if (n < 1 || n > kRowCount) return;

  const auto edits = RowEditsOf(*this);
  const std::span<PublicationRow> rows(PublicationRows, n);
  const TFormatSettings& settings = UserFormatSettings();

  // One catch-all covers reading, the warning and the first computation, and catches at most
  // one exception. After it the rows are computed again: a fault has switched to masked
  // faults by then, so the second run completes with infinities and NaNs. A fault in that
  // second run (after a failed conversion) leaves the click before anything is written.
  try {
    for (int r = 0; r < n; ++r) ReadRow(edits[r], rows[r], settings);
    if (std::any_of(rows.begin(), rows.end(),
                    [](const PublicationRow& row) { return row.k > row.m; })) {
      ShowInfoBox(kWarningK);
    }
    ComputeRows(rows);
  } catch (...) {
    ShowInfoBox(kCatchMessage);
    ComputeRows(rows);
  }

  for (int r = 0; r < n; ++r) {
    edits[r].P->SetText(FormatLocaleNumber(rows[r].P, 3, settings));
    edits[r].Pu->SetText(FormatLocaleNumber(rows[r].Pu, 3, settings));
    edits[r].U->SetText(FormatLocaleNumber(rows[r].U, 4, settings));
  }
  const ShareTotals totals = ComputeShareTotals(rows);
  Edit32->SetText(FormatLocaleNumber(totals.U, 4, settings));
  Edit33->SetText(FormatLocaleNumber(totals.Pu, 4, settings));
  Edit34->SetText(FormatLocaleNumber(totals.P, 4, settings));
}
