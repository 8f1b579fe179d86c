object Form1: TForm1
  Left = -11
  Width = 497
  Big = 100000
  Ratio = 1.5
  Caption = 'Podaj liczb'#281' publikacji:'
  Text = 'ł'
  Font.Style = []
  BorderIcons = [biSystemMenu]
  Color = clBtnFace
  OldCreateOrder = False
  Visible = True
  Nothing = nil
  Icon.Data = {000001000100}
  Items = ('a' 2 (x))
  Columns = <
    item [3]
      Width = 5
    end>
  object Panel1: TPanel
    object Label7: TLabel
      Caption = 'P '
    end
  end
end
