#pragma once
#include <QString>

namespace av {
class Program;
// Couples the drive, directory and file lists of the main window and the button
// "フォルダー呼出", and shows the folder the program was started in.
void connectFolderSelection(Program& p);
// BrowseFolder: the folder dialog with the prompt ("フォルダを指定します。" when none is
// given); the chosen folder's full path, or "" when the user cancelled.
QString BrowseFolder(Program& p, const QString& prompt = QString());
// ChooseFolder: runs BrowseFolder for the purpose in foldermode (1 a folder of pictures,
// 2 a folder to save into) and stores the result.
void ChooseFolder(Program& p);
// Puts the main window's lists on the folder as "フォルダー呼出" does: the drive list
// follows it, the directory and file lists open it and the folder label names it.
void showFolder(Program& p, const QString& folder);
}  // namespace av
