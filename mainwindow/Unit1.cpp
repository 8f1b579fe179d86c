/*
 * Defines the program's one window class and its shared globals. Published() pairs each control
 * field and handler with a name in a table built once. The reading constructor passes that table
 * to ReadDescription, and then fixes row visibility so that only the first of the five publication
 * rows is shown, whatever the description stored. The other constructor builds an empty form
 * without reading anything. PublicationCount and PublicationRows start at zero and are changed
 * only by the two handlers, so the compute action does nothing until a count is entered.
 */
#include "mainwindow/Unit1.h"

#include <array>

// Set by CreateForm and deleted by its owner. The load benchmark deletes it and resets it to null
// after each creation.
TForm1* Form1 = nullptr;
// Zero at start. Button1Click returns at once for any count outside 1 to 5, so nothing is computed
// before the count edit changes.
std::int32_t PublicationCount = 0;
// One row of inputs and results per possible publication, zero-initialised. Only the first
// PublicationCount rows are read or written.
PublicationRow PublicationRows[5] = {};

const TPublishedTable& TForm1::Published() {
  // Built on the first call as a function-local static and reused for every later window. Each
  // string is paired with the field or handler it names, and the two handlers appear after all
  // fifty controls.
  static const TPublished<TForm1> table = TPublished<TForm1>("TForm1")
                                              .Field("Edit1", &TForm1::Edit1)
                                              .Field("Edit2", &TForm1::Edit2)
                                              .Field("Edit3", &TForm1::Edit3)
                                              .Field("Edit4", &TForm1::Edit4)
                                              .Field("Edit5", &TForm1::Edit5)
                                              .Field("Edit6", &TForm1::Edit6)
                                              .Field("Label1", &TForm1::Label1)
                                              .Field("Label2", &TForm1::Label2)
                                              .Field("Label3", &TForm1::Label3)
                                              .Field("Label4", &TForm1::Label4)
                                              .Field("Label5", &TForm1::Label5)
                                              .Field("Label6", &TForm1::Label6)
                                              .Field("Panel1", &TForm1::Panel1)
                                              .Field("Label7", &TForm1::Label7)
                                              .Field("Label8", &TForm1::Label8)
                                              .Field("Label9", &TForm1::Label9)
                                              .Field("Label10", &TForm1::Label10)
                                              .Field("Label11", &TForm1::Label11)
                                              .Field("Label12", &TForm1::Label12)
                                              .Field("Button1", &TForm1::Button1)
                                              .Field("Edit7", &TForm1::Edit7)
                                              .Field("Edit8", &TForm1::Edit8)
                                              .Field("Edit9", &TForm1::Edit9)
                                              .Field("Edit10", &TForm1::Edit10)
                                              .Field("Edit11", &TForm1::Edit11)
                                              .Field("Edit12", &TForm1::Edit12)
                                              .Field("Edit13", &TForm1::Edit13)
                                              .Field("Edit14", &TForm1::Edit14)
                                              .Field("Edit15", &TForm1::Edit15)
                                              .Field("Edit16", &TForm1::Edit16)
                                              .Field("Edit17", &TForm1::Edit17)
                                              .Field("Edit18", &TForm1::Edit18)
                                              .Field("Edit19", &TForm1::Edit19)
                                              .Field("Edit20", &TForm1::Edit20)
                                              .Field("Edit21", &TForm1::Edit21)
                                              .Field("Edit22", &TForm1::Edit22)
                                              .Field("Edit23", &TForm1::Edit23)
                                              .Field("Edit24", &TForm1::Edit24)
                                              .Field("Edit25", &TForm1::Edit25)
                                              .Field("Edit26", &TForm1::Edit26)
                                              .Field("Edit27", &TForm1::Edit27)
                                              .Field("Edit28", &TForm1::Edit28)
                                              .Field("Edit29", &TForm1::Edit29)
                                              .Field("Edit30", &TForm1::Edit30)
                                              .Field("Label13", &TForm1::Label13)
                                              .Field("Edit31", &TForm1::Edit31)
                                              .Field("Edit32", &TForm1::Edit32)
                                              .Field("Label15", &TForm1::Label15)
                                              .Field("Edit33", &TForm1::Edit33)
                                              .Field("Edit34", &TForm1::Edit34)
                                              .Method("Button1Click", &TForm1::Button1Click)
                                              .Method("Edit31Change", &TForm1::Edit31Change);
  return table;
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner, 0) {
  // The control fields are null until this reading fills them, so the Show and Hide calls below
  // must come after it.
  ReadDescription(Published());
  // Row 1 is Edit1 to Edit6. Showing it here means the window opens with one visible row, matching
  // a count of 1.
  for (TEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) edit->Show();
  const std::array<TEdit*, 24> laterRows{Edit7,  Edit8,  Edit9,  Edit10, Edit11, Edit12,
                                         Edit13, Edit14, Edit15, Edit16, Edit17, Edit18,
                                         Edit19, Edit20, Edit21, Edit22, Edit23, Edit24,
                                         Edit25, Edit26, Edit27, Edit28, Edit29, Edit30};
  // Rows 2 to 5 start hidden. Edit31Change later shows as many of them as the typed count
  // requires.
  for (TEdit* edit : laterRows) edit->Hide();
}

// Reads no description, so every control field stays null; code that reaches the controls through
// this form gets null pointers.
TForm1::TForm1(TComponent* AOwner, int Dummy) : TForm(AOwner, Dummy) {}

TForm1::~TForm1() = default;
