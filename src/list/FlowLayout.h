#pragma once
// Where the list builder puts a new thumbnail: after the previous one in its row, or at
// the start of a new row below everything placed so far when it would pass the sheet's
// width. Pure arithmetic over plain values, in twips.
#include <cstdint>

namespace av::list {

struct FlowRect {
    double left = 0, top = 0, width = 0, height = 0;
};

struct FlowInput {
    FlowRect previous;        // the thumbnail added before (the template for the first)
    FlowRect templ;           // the template, element 0 (its top already at the top margin)
    double maxtop = 0;        // lowest bottom edge of the thumbnails placed so far
    long yn = 0;              // row counter
    double sw = 0;            // wrap width: the sheet's width
    std::int16_t xspace = 0;  // gap between neighbours in a row
    std::int16_t yspace = 0;  // gap between rows
    float boxWidth = 0;       // thumbnail box, single precision as typed
    float boxHeight = 0;
    double boxHeightD = 0;     // the box height read as a double (sheet height rule)
    std::int16_t kankaku = 0;  // 0: keep the picture's proportions, 1: stretch to the box
    double ratio = 0;          // picture height / width (> 0)
    double screenHeight = 0;
};

struct FlowResult {
    FlowRect rect;           // the new thumbnail
    double maxtop = 0;       // updated running maximum
    long yn = 0;             // updated row counter
    bool newRow = false;     // it opened a new row
    double sheetHeight = 0;  // height the sheet takes after this thumbnail
};

FlowResult placeThumbnail(const FlowInput& in);

}  // namespace av::list
