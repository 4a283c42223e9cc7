#pragma once
// The application state: the members of the main window and the application-wide
// variables, in one object owned by the program and passed by reference.
#include <QString>
#include <cstdint>

namespace av {

struct LayoutSettings {
    std::int16_t topmargin = 0, xspace = 0, yspace = 0, midasix = 0, midasiy = 0;
    QString topmarginlabel, xspacelabel, yspacelabel, midasixlabel, midasiylabel;
    bool operator==(const LayoutSettings&) const = default;
};

struct AppState {
    // Members of the main window.
    std::int16_t maxid = 0;       // highest display number handed out; 0 while the sheet is empty
    long yn = 0;                  // rows started by wrapping since the sheet was cleared
    QString indexn2;              // selected display number as text, "" when none
    std::int16_t labelno = 0;     // caption kind for new thumbnails, 0..5
    std::int16_t scount = 0;      // slideshow position
    std::int16_t stp = 0;         // slideshow direction
    double sw = 0;                // sheet width as read back: the wrap width
    std::int16_t showsindex = 0;  // single-image size mode 0..5
    // The display box in twips. 32 bits, so that screens wider or taller than 32767 twips
    // (2185 pixels at 96 dpi) still get a box of their own size.
    std::int32_t pwidth3 = 0;    // display box width
    std::int32_t pheight3 = 0;   // display box height
    float oritu = 0;             // display box height / width
    double maxtop = 0;           // lowest bottom edge of the thumbnails placed so far
    std::int16_t midasicol = 0;  // colour picker target: 1 captions, otherwise backgrounds
    std::int16_t kankaku = 0;    // spacing mode: 0 fit to the picture, 1 equal pitch

    // Application variables.
    LayoutSettings layout;
    float scrwidth = 0, scrheight = 0;  // screen size at start, later the free-size box
    QString imgpath, savepath;
    std::int16_t foldermode = 0;
    std::int16_t albumflag = 0;
    std::int16_t titlesel = 0;
    double sheetwidth = 0, sheetheight = 0;
};

}  // namespace av
