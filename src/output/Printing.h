#pragma once
#include <QString>

namespace av {
class Program;
// What the user is told when nothing could be printed (no printer, a refused job).
inline const QString kPrintFailedText = QStringLiteral("エラーが発生しました。印刷を取消します。");
// "印刷" entry i: prints the list window (0) or the single-image window (1) as the window
// shows it, on the default printer. The last entry used carries the check mark.
void printWindow(Program& p, int entry);
}  // namespace av
