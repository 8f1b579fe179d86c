#include "Unit1.h"

void TForm1::Edit31Change(TObject* /*Sender*/) {}
