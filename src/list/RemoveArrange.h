#pragma once
// Removing thumbnails and moving a thumbnail, the whole sheet or the album title with the
// buttons of the main window.
namespace av {

class Program;
class TwipGeometry;

// "表示消去", "全消去", the four move buttons and "原点".
void connectRemoveArrange(Program& p);

// Move a control one step (300 twips with "高速移動" checked, else 80) in one operation.
void StepRight(Program& p, TwipGeometry& c);
void StepLeft(Program& p, TwipGeometry& c);
void StepUp(Program& p, TwipGeometry& c);
void StepDown(Program& p, TwipGeometry& c);

}  // namespace av
