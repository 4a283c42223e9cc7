#pragma once
// Which file names the main window's file list shows. The program's own five kinds are
// always there; with the addition "all picture types" on, every still-picture type the
// installed image plugins read (PNG built in; TIFF, WebP, TGA ... from the plugins package)
// is listed after them.
#include <QString>

namespace av::formats {

// "*.a;*.b": `basePattern` followed by a pattern for every other name ending of a still
// picture Qt can read here (animations such as MNG are left out), sorted, each once.
QString allPicturePattern(const QString& basePattern);

}  // namespace av::formats
