#include "screens/options_wnd.h"

#include <utility>
#include <vector>

#include "game/session.h"
#include "screens/game_wnd.h"
#include "screens/screen_clips.h"
#include "screens/shared_resources.h"

namespace {

constexpr int kBoxButtonClip = 9;  // the on/off boxes
constexpr int kGroupSpacing = 25;  // pixels between the boxes of a group
constexpr int kInitialBarStep = 3;

// The pictures that stand still, in the order they are added:
//
//   background   what                         x, y                     depth
//   66           cancel caption               centred under cancel     -10
//   51           the atom picture             245, 510                 -3
//   19           accept caption               centred under accept     -10
//                (cancel's middle on accept's, captions 18 below it)
//   63           game kind heading            220, 120 - h(63)         -10
//   43           level heading                40, 120 - h(63)          -1
//   15, 14, 67   sound, autosave, 3D cursor   20 right of their boxes, -1
//                                             on their middle lines
//   24, 25       speed and gravity captions   126, 261 / 34, 321       -1
//   44, 45       "min" and "max" under a bar  under its ends, 2 below  -10
constexpr int kLevelLabels[] = {11, 13, 12};  // Novice, Expert, Master
constexpr int kKindLabels[] = {64, 65};       // strategy, time-limited
constexpr int kGroupTop = 120;
constexpr int kLevelGroupX = 40, kKindGroupX = 220;
constexpr int kBoxX = 155, kSoundBoxY = 380;
constexpr int kSpeedBarY = 253;
constexpr int kGravityCaptionX = 34, kGravityCaptionY = 321;
constexpr int kGravityBarY = kGravityCaptionY - 8;
constexpr int kSpeedCaptionX = 126, kSpeedCaptionY = 261;
constexpr int kBarLeftOfCaption = 151;      // the bars start this far right of the speed caption's width
constexpr int kBarSegmentClip = 10;         // a bar's segments
constexpr int kBarCaptionGap = 2;           // from the segments down to "min" and "max"
constexpr int kBoxCaptionGap = 20;          // from a check box to its caption
constexpr double kCaptionBelowMiddle = 18;  // OK and Cancel captions under their middle line

std::vector<std::unique_ptr<OClip>> Labels(const int* numbers, int count) {
    std::vector<std::unique_ptr<OClip>> labels;
    for (int i = 0; i < count; ++i) labels.push_back(CopyBackground(numbers[i]));
    return labels;
}

int HeightOf(int backgroundNumber) {
    const OClip* clip = BackgroundClip(backgroundNumber);
    return clip ? clip->height : 0;
}
int WidthOf(int backgroundNumber) {
    const OClip* clip = BackgroundClip(backgroundNumber);
    return clip ? clip->width : 0;
}

}  // namespace

AOptionsWnd::AOptionsWnd(OWindow* owner, int left, int top, int w, int h, GameSession& session, AGameWnd* game,
                         const DialogSet* dialogs)
    : AFramedWnd(owner, left, top, w, h), session_(session), game_(game), dialogs_(dialogs) {}

// The widgets take their boxes off the draw list before the screen goes.
AOptionsWnd::~AOptionsWnd() {
    speedBar.reset();
    gravityBar.reset();
    levelGroup.reset();
    kindGroup.reset();
}

bool AOptionsWnd::BuildLayout() {
    titleClip = CopyBackground(16).release();
    acceptControl = CopyButton(0).release();
    cancelControl = CopyButton(1).release();
    AFramedWnd::BuildLayout();
    acceptButton = acceptControl;
    cancelButton = cancelControl;
    if (acceptButton) acceptButton->SetPosition(28, 440, -4);
    if (cancelButton) cancelButton->SetPosition(324, 463, -4);
    OClip* cancelCaption = AddPicture(*this, 66, 0, 0, -10);
    AddPicture(*this, 51, 245, 510, -3);
    OClip* acceptCaption = AddPicture(*this, 19, 0, 0, -10);
    // OK and Cancel on one middle line (OK's), their captions on one line.
    const double middle = acceptButton ? acceptButton->y + acceptButton->height / 2 : 0;
    AlignButtonRow({{acceptButton, acceptCaption}, {cancelButton, cancelCaption}}, middle,
                   middle + kCaptionBelowMiddle);
    if (titleClip) titleClip->SetPosition(127, 10);

    levelGroup =
        std::make_unique<ARadioGroup>(this, Labels(kLevelLabels, 3), kLevelGroupX, kGroupTop, -1, kGroupSpacing);
    kindGroup = std::make_unique<ARadioGroup>(this, Labels(kKindLabels, 2), kKindGroupX, kGroupTop, -1, kGroupSpacing);
    const int headingY = kGroupTop - HeightOf(63);
    AddPicture(*this, 63, kKindGroupX, headingY, -10);
    AddPicture(*this, 43, kLevelGroupX, headingY, -1);

    auto box = [this](double boxY) {
        auto made = std::make_unique<OClipCheckBox>();
        made->CopyFrom(ButtonClip(kBoxButtonClip));
        made->SetPosition(kBoxX, boxY, -1);
        return AddControlToScreen(*this, std::move(made));
    };
    const int boxWidth = ButtonClip(kBoxButtonClip) ? ButtonClip(kBoxButtonClip)->width : 0;
    const int boxHeight = ButtonClip(kBoxButtonClip) ? ButtonClip(kBoxButtonClip)->height : 0;
    soundBox = box(kSoundBoxY);
    autosaveBox = box(390 + boxHeight);
    cursorBox = box(400 + 2 * boxHeight);
    // Each caption on its box's middle line, all starting at one x.
    const std::pair<OClipCheckBox*, int> captions[] = {{soundBox, 15}, {autosaveBox, 14}, {cursorBox, 67}};
    for (const auto& [checkBox, caption] : captions)
        if (checkBox)
            AddPicture(*this, caption, kBoxX + boxWidth + kBoxCaptionGap,
                       checkBox->y + (boxHeight - HeightOf(caption)) / 2, -1);

    PlaceBars();
    SortByDepth();
    return true;
}

// Both bars stand right of the speed caption, each with "min" and "max"
// under its ends.
void AOptionsWnd::PlaceBars() {
    OClip* speedCaption = AddPicture(*this, 24, 0, 0, -1);
    const int barX = WidthOf(24) + kBarLeftOfCaption;
    auto bar = [this, barX](int barY) {
        auto made = std::make_unique<AProgressBar>(this, kSteps, barX, barY, nullptr, 0);
        made->SetValue(kInitialBarStep);
        // "min" and "max" just under the segments, under the bar's two ends.
        const OClip* segment = ButtonClip(kBarSegmentClip);
        const int segmentWidth = segment ? segment->width : 0, segmentHeight = segment ? segment->height : 0;
        const int captionY = barY + segmentHeight + kBarCaptionGap;
        const int barRight = barX + kSteps * (segmentWidth + 1) + 1;
        AddPicture(*this, 44, barX, captionY, -10);
        AddPicture(*this, 45, barRight - WidthOf(45), captionY, -10);
        return made;
    };
    speedBar = bar(kSpeedBarY);
    AddPicture(*this, 25, kGravityCaptionX, kGravityCaptionY, -1);
    gravityBar = bar(kGravityBarY);
    if (speedCaption) speedCaption->SetPosition(kSpeedCaptionX, kSpeedCaptionY, -1);
}

void AOptionsWnd::Open(OEngine** currentScreen) {
    if (game_ && levelGroup) {
        const WorldTuning tuning = game_->GetWorldTuning();
        const WorldTuningRange range = game_->GetWorldTuningRange();
        speedBar->SetValue(TuningStep(tuning.speedFactor, range.lowest.speedFactor, range.highest.speedFactor));
        gravityBar->SetValue(TuningStep(tuning.gravity, range.lowest.gravity, range.highest.gravity));
        if (cursorBox) session_.cursor3d() ? cursorBox->Check() : cursorBox->Uncheck();
        level = session_.level();
        savedKind = session_.gameKind();
        levelGroup->Select(level);
        kindGroup->Select(savedKind);
        savedLevel = level;
        if (soundBox) session_.sound() ? soundBox->Check() : soundBox->Uncheck();
        if (autosaveBox) session_.autosave ? autosaveBox->Check() : autosaveBox->Uncheck();
    }
    AFramedWnd::Open(currentScreen);
}

// The boxes switch themselves; the bars and groups take the control they own.
OClipControl* AOptionsWnd::OnLButtonUp(int mouseX, int mouseY) {
    OClipControl* released = AFramedWnd::OnLButtonUp(mouseX, mouseY);
    speedBar->OnClick(released);
    gravityBar->OnClick(released);
    kindGroup->OnClick(released);
    if (levelGroup->OnClick(released)) level = levelGroup->GetSelected();
    return released;
}

void AOptionsWnd::OnAccept() {
    if (level == savedLevel && kindGroup->GetSelected() == savedKind)
        Close(0);
    else if (dialogs_)
        dialogs_->Open(DialogId::Restart);
}

void AOptionsWnd::OnChildClosed(OEngine* child, int result) {
    if (!dialogs_ || !dialogs_->Is(child, DialogId::Restart)) return;
    if (result == 0) {
        Close(0);
        return;
    }
    level = savedLevel;
    kindGroup->Select(savedKind);
    levelGroup->Select(level);
}

AOptionsWnd::Values AOptionsWnd::Chosen() const {
    Values values;
    values.level = level;
    values.gameKind = kindGroup ? kindGroup->GetSelected() : 0;
    values.sound = soundBox && soundBox->IsChecked();
    values.autosave = autosaveBox && autosaveBox->IsChecked();
    values.cursor3d = cursorBox && cursorBox->IsChecked();
    values.speedStep = speedBar ? speedBar->value : 0;
    values.gravityStep = gravityBar ? gravityBar->value : 0;
    return values;
}
