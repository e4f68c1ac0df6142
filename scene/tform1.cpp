#include "scene/tform1.h"

TForm1::TForm1(Window& window, const Items& items, Clock& clock, RandomSource& random)
    : Label1(items[0]),
      Label2(items[1]),
      Label3(items[2]),
      Label4(items[3]),
      Label5(items[4]),
      Label6(items[5]),
      Label7(items[6]),
      Label8(items[7]),
      Label9(items[8]),
      Label10(items[9]),
      window_(window),
      clock_(clock),
      random_(random) {}

// The window is not maximized yet, so the greeting's first place comes from fixed ranges rather
// than from the client size.
void TForm1::FormCreate() {
  Label3->SetCaption(clock_.TimeText());
  window_.SetFormStyle(FormStyle::fsStayOnTop);
  window_.SetWindowState(WindowState::wsMaximized);
  random_.Reseed();
  Label1->SetLeft(random_.Draw(1000));
  Label1->SetTop(random_.Draw(700));
  window_.HidePointer();
  phrases_.Fill();
}

void TForm1::FormClick() { window_.EndProgram(0); }
