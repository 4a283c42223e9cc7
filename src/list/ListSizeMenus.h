#pragma once
namespace av {
class Program;
// The menus of "一覧サイズ": thumbnail box (m21), sheet width (scwid11) and spacing
// mode (m221). They act on thumbnails added later; the sheet width also resizes the
// sheet at once.
void connectListSizeMenus(Program& p);
}  // namespace av
