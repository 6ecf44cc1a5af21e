/*
 * Builds a level bar and a radio group out of check boxes that live on the owning screen. The
 * constructors move each box to the screen and keep plain pointers, and the destructors take the
 * clips off again, so the screen must outlive its widgets. A click arrives as the control the
 * screen found: OnClick looks up its index, and SetValue or Select then sets every box anew from
 * that index.
 */
#include "screens/option_widgets.h"

#include "screens/screen_clips.h"
#include "screens/shared_resources.h"
#include "shell/engine.h"

namespace {

constexpr int kBoxButtonClip = 10;   // the boxes of bars and groups
constexpr int kOnOffButtonClip = 9;  // the options screen's on/off boxes: their height spaces the captions under a bar

std::unique_ptr<OClipCheckBox> NewBox(double boxX, double boxY, double depth) {
    auto box = std::make_unique<OClipCheckBox>();
    box->CopyFrom(ButtonClip(kBoxButtonClip));
    box->SetPosition(boxX, boxY, depth);
    box->Uncheck();
    return box;
}

// Compares addresses only. The constructors store no null boxes, so a null control, from a release
// over nothing, gives -1 like a foreign one.
int IndexOf(const std::vector<OClipCheckBox*>& boxes, const OClipControl* control) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i] == control) return static_cast<int>(i);
    return -1;
}

}  // namespace

AProgressBar::AProgressBar(OEngine* owner, int segmentCount, int left, int top, std::unique_ptr<OClip> caption,
                           int clipDepth)
    : screen(owner), x(left), y(top), depth(clipDepth) {
    const OClip* row = ButtonClip(kOnOffButtonClip);
    rowHeight = row ? row->height : 0;
    label = AddToScreen(*screen, std::move(caption));
    int before = 0;  // the widths of the segments before this one, plus one pixel each
    for (int i = 0; i < segmentCount; ++i) {
        // With boxes 12 wide and x at 100, the segments start at 101, 114 and 127.
        auto segment = NewBox(x + before + 1, y, depth);
        // The width has to be read before the next line moves the box away.
        before += segment->width + 1;
        if (OClipCheckBox* added = AddControlToScreen(*screen, std::move(segment))) segments.push_back(added);
    }
}

AProgressBar::~AProgressBar() {
    while (!segments.empty()) {
        screen->RemoveControl(segments.back());
        segments.pop_back();
    }
    if (label) screen->RemoveClip(label);
}

bool AProgressBar::OnClick(OClipControl* control) {
    const int index = IndexOf(segments, control);
    if (index < 0) return false;
    SetValue(index);
    return true;
}

int AProgressBar::SetValue(int n) {
    const int count = static_cast<int>(segments.size());
    if (n > count) return count;
    // Every segment is set, not just those that change, because a clicked box has already switched
    // itself. SetValue(2) lights three boxes, 0 still lights the first, and a negative n leaves
    // all dark.
    for (int i = 0; i < count; ++i) {
        if (i <= n)
            segments[i]->Check();
        else
            segments[i]->Uncheck();
    }
    value = n;
    return n;
}

// Labels stand right of the boxes, each centred on its box. Box i sits below
// the labels 0 to i and i spacings.
ARadioGroup::ARadioGroup(OEngine* owner, std::vector<std::unique_ptr<OClip>> captions, int left, int top, int clipDepth,
                         int spacing)
    : screen(owner), x(left), y(top), depth(clipDepth) {
    const OClip* boxClip = ButtonClip(kBoxButtonClip);
    const int labelX = x + (boxClip ? boxClip->width : 0) + spacing;
    int labelsHeight = 0;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        std::unique_ptr<OClip>& caption = captions[i];
        // A missing caption becomes an empty clip, so the height and position code below needs no
        // null checks.
        if (!caption) caption = std::make_unique<OClip>();
        labelsHeight += caption->height;
        // The caption's own height is already in the sum, so even the first box sits below y. With
        // y 120, captions 20 high and spacing 25, the boxes land at 140, 185 and 230.
        auto box = NewBox(x, y + labelsHeight + static_cast<int>(i) * spacing, depth);
        caption->SetPosition(labelX, box->y + (box->height - caption->height) / 2, depth);
        OClip* added = AddToScreen(*screen, std::move(caption));
        // Box and label are stored together or not at all, which keeps the same index valid in
        // both lists; a label whose box was not added is taken off the screen again.
        if (OClipCheckBox* addedBox = AddControlToScreen(*screen, std::move(box))) {
            boxes.push_back(addedBox);
            labels.push_back(added);
        } else if (added) {
            screen->RemoveClip(added);
        }
    }
    // No box is checked yet, since NewBox unchecks each one; the owner calls Select to show the
    // choice.
    selected = 0;
}

ARadioGroup::~ARadioGroup() {
    while (!boxes.empty()) {
        screen->RemoveControl(boxes.back());
        boxes.pop_back();
    }
    for (OClip* label : labels)
        if (label) screen->RemoveClip(label);
}

bool ARadioGroup::OnClick(OClipControl* control) {
    const int index = IndexOf(boxes, control);
    if (index < 0) return false;
    Select(index);
    return true;
}

int ARadioGroup::Select(int i) {
    const int count = static_cast<int>(boxes.size());
    if (i < 0 || i >= count) return count;
    // Clearing all boxes first also covers a click on the box already selected: it has switched
    // itself off, and the Check below turns it on again.
    for (OClipCheckBox* box : boxes) box->Uncheck();
    boxes[i]->Check();
    selected = i;
    return i;
}
