#pragma once
namespace av {
class Program;
// The menu "一覧見出し": caption kind (m11), show all captions (m11x), the album heading
// (al11), caption background (m121), frame (m131) and font size (m141).
void connectCaptionOptions(Program& p);
}  // namespace av
