/*
 * Wires the single-image view by calling each of its six connect functions in turn.
 */
#include "app/Handlers.h"

#include "app/Program.h"
#include "single/Connect.h"

namespace av::single {

void connectHandlers(Program& p) {
    connectEnlarge(p);
    connectSizeModeMenu(p);
    connectRemarkMenu(p);
    connectFrameMenu(p);
    connectImageMouse(p);
    connectForm3Keys(p);
}

}  // namespace av::single
