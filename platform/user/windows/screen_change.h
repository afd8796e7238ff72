// The program's screen changing under it (the display resized, a monitor plugged or unplugged,
// another primary): what USER keeps of the screen follows, and windows come back onto it.
#pragma once

namespace platform::user {

// On the driver's ScreenChanged. Every surface is placed anew at its place on the new screen (where
// the screen moved to another monitor, the program's windows go with it). A top-level window the
// change cut (less of it on the new screen than on the old), or that the new screen does not show
// at all, moves to the nearest place wholly on it, as MoveWindow moves it (WM_MOVE); an iconic
// window's place to be restored to likewise. Others stay where they are. Desktop icons line up
// along the new work area's bottom.
void FollowScreenChange();

}  // namespace platform::user
