#pragma once
// What `album-viewer --make FILE ...` is asked to make: the sheet built from pictures (or
// opened from a saved sheet file) and written by FILE's ending, without a window.
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "metadata/PlacingOrder.h"

namespace av::batch {

// What is written, chosen by the target's ending (a folder or a name without one: a web album).
enum class Output { AlbumPng, AlbumBmp, Pdf, SheetFile, WebAlbum };

struct MakeOptions {
    QString target;  // absolute
    Output output = Output::AlbumPng;
    // Pictures to lay out, absolute, in the order given; or a saved sheet to open.
    QStringList pictures;
    QString sheet;
    // The layout settings file; empty: KELM01.INI of the current folder, as the program reads it.
    QString settings;
    // The thumbnail box as typed into the main window's boxes (twips); empty: as it starts.
    QString boxWidth, boxHeight;
    // Entries of the menus the window offers; -1 leaves the program's starting choice.
    int captionKind = -1;  // 0 none, 1 file name, 2 folder + name, 3 date, 4 size, 5 number
    int spacing = -1;      // 0 fit to the picture, 1 equal pitch
    int sheetWidth = -1;   // 0 the screen's width, 1 x1.2, 2 x1.5, 3 x2
    bool hasTitle = false;
    QString title;
    // The screen the sheet is laid out for, in logical pixels (the sheet starts as wide).
    QSize screen{1920, 1080};
    // The placing order of the additions' menu; nothing: as the additions' settings say.
    std::optional<metadata::PlacingOrder> order;
    bool help = false;
    // A command line that could not be understood, with the reason; empty when understood.
    QString error;
};

// True when the arguments ask for `--make` (before any `--`).
bool isMakeCommand(const QStringList& arguments);

// Reads the arguments (without the program's own name). Relative paths are taken from
// `currentFolder`.
MakeOptions parseMakeOptions(const QStringList& arguments, const QString& currentFolder);

// The usage text printed by --help and after a command line that was not understood.
QString makeUsage();

}  // namespace av::batch
