#include "mainwindow/Unit1.h"
#include "mainwindow/row_edits.h"
#include "rtl/float_fault.h"
#include "rtl/locale_settings.h"
#include "rtl/number_text.h"
#include "vcl/dialogs.h"

namespace {

// Shows the edits of rows 1 to n and hides the rest, in ascending order. Every call is made,
// whatever state an edit already has.
void ShowRowsUpTo(const TForm1& form, int n) {
  int row = 1;
  for (const RowEdits& edits : RowEditsOf(form)) {
    for (TEdit* edit : {edits.k, edits.m, edits.Pc, edits.P, edits.Pu, edits.U}) {
      if (row <= n) {
        edit->Show();
      } else {
        edit->Hide();
      }
    }
    ++row;
  }
}

}  // namespace

// The count is stored before it is checked, so a refused count stays in force: the compute
// action then does nothing until a count from 1 to 5 is typed. Text that is no number raises
// EConvertError, which the platform shows in its error dialog.
void TForm1::Edit31Change(TObject* /*Sender*/) {
  const long double value = ParseLocaleFloat(Edit31->Text(), UserFormatSettings());
  PublicationCount = truncateToInt32(value);

  if (PublicationCount >= 6) {
    ShowInfoBox("Nie więcej niż 5.");
  } else if (PublicationCount == 0) {
    ShowInfoBox("Nie może być 0.");
  }
  if (PublicationCount >= 1 && PublicationCount <= kRowCount) ShowRowsUpTo(*this, PublicationCount);
}
