/*
 * Connects the slideshow's timer, menus and stop button through install.
 */
#include "app/Handlers.h"

#include "app/Program.h"
#include "slideshow/Slideshow.h"

namespace av::slideshow {

void connectHandlers(Program& p) { install(p); }

}  // namespace av::slideshow
