#pragma once
#include <QString>

namespace av {
class Program;
// Couples the drive, directory and file lists of the main window and the button
// "フォルダー呼出".
void connectFolderSelection(Program& p);
// BrowseFolder: the folder dialog with the prompt ("フォルダを指定します。" when empty).
QString BrowseFolder(Program& p, const QString& prompt = QString());
// ChooseFolder: runs BrowseFolder for the purpose in foldermode and stores the result.
void ChooseFolder(Program& p);
}  // namespace av
