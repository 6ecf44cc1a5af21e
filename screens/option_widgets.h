#pragma once
#include <memory>
#include <vector>

#include "graphics/clip.h"
#include "graphics/clip_check_box.h"

class OEngine;

// Two small choosers built from check boxes with the looks of button clip 10.
// They do not watch the mouse: the owning screen hands them every control a
// left-button release returned, and a widget takes the ones that are its own.

// A row of boxes that picks a level: the boxes from the first up to the value
// are lit. Boxes sit one pixel apart, the first one pixel in.
class AProgressBar {
public:
    AProgressBar(OEngine* screen, int segmentCount, int x, int y, std::unique_ptr<OClip> label, int depth);
    AProgressBar(const AProgressBar&) = delete;
    AProgressBar& operator=(const AProgressBar&) = delete;
    virtual ~AProgressBar();

    // True, and the value set to its index, when `control` is a segment.
    virtual bool OnClick(OClipControl* control);
    // Lights segments 0 to n and returns n; returns the segment count and
    // changes nothing when n is greater than it.
    int SetValue(int n);

    OEngine* screen;
    std::vector<OClipCheckBox*> segments;  // left to right; owned by the screen
    int x, y;
    int depth;
    int rowHeight;           // height of button clip 9, for captions under the bar
    OClip* label = nullptr;  // owned by the screen
    int value = 0;
};

// A column of labelled boxes of which one is checked.
class ARadioGroup {
public:
    // Takes the labels (one per box, top to bottom) onto the screen.
    ARadioGroup(OEngine* screen, std::vector<std::unique_ptr<OClip>> labels, int x, int y, int depth, int spacing);
    ARadioGroup(const ARadioGroup&) = delete;
    ARadioGroup& operator=(const ARadioGroup&) = delete;
    virtual ~ARadioGroup();

    // True, and that box selected, when `control` is one of the boxes.
    virtual bool OnClick(OClipControl* control);
    // Checks box i only and returns i; returns the box count and changes
    // nothing when i is not a box.
    int Select(int i);
    int GetSelected() const { return selected; }

    OEngine* screen;
    std::vector<OClipCheckBox*> boxes;  // top to bottom; owned by the screen
    std::vector<OClip*> labels;         // one per box; owned by the screen
    int selected = 0;
    int x, y;
    int depth;
};
