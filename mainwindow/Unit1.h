// The unit Unit1: the class of the program's one window and the data of its two handlers.
#pragma once

#include <cstdint>

#include "mainwindow/share_rule.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

class TForm1 : public TForm {
 public:  // published: the description's controls and handlers, found by name
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TEdit* Edit3 = nullptr;
  TEdit* Edit4 = nullptr;
  TEdit* Edit5 = nullptr;
  TEdit* Edit6 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TPanel* Panel1 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;
  TLabel* Label9 = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label12 = nullptr;
  TButton* Button1 = nullptr;
  TEdit* Edit7 = nullptr;
  TEdit* Edit8 = nullptr;
  TEdit* Edit9 = nullptr;
  TEdit* Edit10 = nullptr;
  TEdit* Edit11 = nullptr;
  TEdit* Edit12 = nullptr;
  TEdit* Edit13 = nullptr;
  TEdit* Edit14 = nullptr;
  TEdit* Edit15 = nullptr;
  TEdit* Edit16 = nullptr;
  TEdit* Edit17 = nullptr;
  TEdit* Edit18 = nullptr;
  TEdit* Edit19 = nullptr;
  TEdit* Edit20 = nullptr;
  TEdit* Edit21 = nullptr;
  TEdit* Edit22 = nullptr;
  TEdit* Edit23 = nullptr;
  TEdit* Edit24 = nullptr;
  TEdit* Edit25 = nullptr;
  TEdit* Edit26 = nullptr;
  TEdit* Edit27 = nullptr;
  TEdit* Edit28 = nullptr;
  TEdit* Edit29 = nullptr;
  TEdit* Edit30 = nullptr;
  TLabel* Label13 = nullptr;
  TEdit* Edit31 = nullptr;
  TEdit* Edit32 = nullptr;
  TLabel* Label15 = nullptr;
  TEdit* Edit33 = nullptr;
  TEdit* Edit34 = nullptr;

  void Button1Click(TObject* Sender);
  void Edit31Change(TObject* Sender);

 public:
  // Create: reads the description TFORM1, then shows row 1 and hides rows 2 to 5.
  explicit TForm1(TComponent* AOwner);
  // CreateNew: an empty form of this class, without controls.
  TForm1(TComponent* AOwner, int Dummy);
  // Destroy: the inherited destruction destroys the controls.
  ~TForm1() override;

  // The published fields and methods, by name.
  static const TPublishedTable& Published();
};

extern TForm1* Form1;
extern std::int32_t PublicationCount;
extern PublicationRow PublicationRows[5];
