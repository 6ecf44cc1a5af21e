#pragma once
#include "shell/engine.h"

// The game screen: the play field on the left, framed by border pieces, and
// the panel on the right. So far it lays out its frame; the panel's buttons,
// displays and the game itself are built on this.
class AGameWnd : public OEngine {
public:
    AGameWnd(OWindow* window, int x, int y, int width, int height);

    // One-time set-up at program start, after the shared clip sets are
    // loaded: the layout.
    virtual void Init();
    // Places the frame pieces (copies of the shared background clips).
    virtual bool BuildLayout();
};
