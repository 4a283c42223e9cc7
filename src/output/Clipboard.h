#pragma once
namespace av {
class Program;
// "クリップボードへ取込" entry i: 0 the selected thumbnail's whole picture, 1 the
// single-image window's picture, 2 lifting the list window for a screen capture made
// with the keyboard (the list window's Timer1 puts it back down after 5000 ms). The
// last entry used carries the check mark.
void copyToClipboard(Program& p, int entry);
// "クリップボードから一枚画像フォームへ取込み": the clipboard's picture in the single-image
// window (an empty image when the clipboard holds no picture).
void pasteIntoSingleImage(Program& p);
}  // namespace av
