#pragma once
// How wide the sheet becomes for each entry of the sheet-width menu.
namespace av {

// The new sheet width for entry `entry` of the sheet-width menu on a screen `screenWidth`
// twips wide:
//   0: the screen's width;
//   1: 1.2 times it, 2: 1.5 times it, each rounded to the nearest whole twip (halves to
//      even) as a 16-bit value; a product too large for 16 bits is taken as it stands
//      instead of failing, so very wide screens still get a sheet of the chosen width;
//   3: twice the screen's width, not rounded.
// Any other entry gives the screen's width.
double sheetWidthFor(int entry, double screenWidth);

}  // namespace av
