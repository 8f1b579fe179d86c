#include "Unit1.h"

void TForm1::Button1Click(TObject* /*Sender*/) {}
