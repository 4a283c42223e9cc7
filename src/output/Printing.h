#pragma once
namespace av {
class Program;
// "印刷" entry i: prints the list window (0) or the single-image window (1) as the window
// shows it, on the default printer. The last entry used carries the check mark.
void printWindow(Program& p, int entry);
}  // namespace av
