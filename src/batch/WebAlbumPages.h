#pragma once
// The pages of a web album, as text: an index page that shows the sheet as it is laid out
// (every thumbnail and caption at its place, in CSS pixels: 15 twips to one) and a page for
// each picture. Plain HTML and CSS that read well without scripts; a small inline script
// adds arrow keys and swipes. Nothing is loaded from elsewhere.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "sheetfile/SheetRecord.h"

namespace av::batch {

// One thumbnail of the index page, as the files of the album name it.
struct WebThumbnail {
    int number = 0;         // display number
    sheetfile::Rect place;  // twips
    bool border = false;
    bool hasPicture = false;  // false: its file could not be read, an empty frame stays
    QString caption;          // the text of its caption, if it has one (for the picture page)
};

// Where the index page finds the album's files, relative to itself ("" beside it, or
// "name_files/"), and where the picture pages find the index, relative to them.
struct WebAlbumPaths {
    QString filesFromIndex;
    QString indexFromPage;
};

// File names inside the album's folder, relative to it.
QString thumbnailFile(int number, int scale);  // thumbs/N.jpg, thumbs/N@2x.jpg
QString pictureFile(int number);               // pictures/N.jpg
QString pictureFilePage(int number);           // pages/N.html

QByteArray indexPage(const sheetfile::SheetRecord& sheet, const std::vector<WebThumbnail>& thumbnails,
                     const WebAlbumPaths& paths);

// The page of thumbnails[i]: its picture, caption, the previous and next pictures as links
// (rel="prev"/"next", which the script follows on arrow keys and swipes) and the index.
QByteArray picturePage(const sheetfile::SheetRecord& sheet, const std::vector<WebThumbnail>& thumbnails, std::size_t i,
                       const WebAlbumPaths& paths);

// The pixels of twips, as the album has them: 15 twips to one pixel, rounded.
int cssPixels(double twips);

}  // namespace av::batch
