#pragma once
namespace av {
class Program;
// "保存（一枚画像BMP形式）": writes the single-image window's picture at its own pixel size.
void saveSingleImageBmp(Program& p);
// "保存（一覧画像Bmp形式）": captures the sheet and writes the captured picture.
void saveListImageBmp(Program& p);
}  // namespace av
