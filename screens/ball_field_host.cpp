// What the simulation reaches on the game screen (CFieldHost), and the field's
// parts of the settings file and of the snapshot kept over a demo.
//
//   host call        on the screen
//   PlaySound        the game sound set (ids of EGameSound)
//   ShowAtoms        atoms display, 3 digits
//   ShowAttempts     attempts display, 2 digits; a count below 0 (a wave held
//                    back while fragments fly) shows 0
//   ShowDanger       danger indicator frame 0 .. 2, held
//   ShowLevel        level indicator frame 0 .. 2, held
//   ShowMessage      the final-phase message, typeset again only when its text
//                    changed
//   GameOver         the final score, then the game screen's game over
#include <algorithm>

#include "data/settings_file.h"
#include "screens/ball_field.h"
#include "shell/window.h"

void CBallField::PlaySound(int id, bool restart) { gameSounds_.Play(id, restart); }

bool CBallField::IsCurrentScreen() { return currentScreenVariable && *currentScreenVariable == this; }

void CBallField::CursorPos(int& cursorX, int& cursorY) {
    cursorX = cursorY = 0;
    if (window) window->GetCursorPos(cursorX, cursorY);
}

void CBallField::ShowAtoms(int count) {
    if (!atomsDisplay_ || count == atomsShown_) return;
    atomsShown_ = count;
    atomsDisplay_->SetValue(count, false);
}

void CBallField::ShowAttempts(int value) {
    value = std::max(0, value);
    if (!attemptsDisplay_ || value == attemptsShown_) return;
    attemptsShown_ = value;
    attemptsDisplay_->SetValue(value, false);
}

void CBallField::ShowDanger(int frame) {
    if (!dangerIndicator_) return;
    dangerIndicator_->SetFrame(frame);
    dangerIndicator_->stopped = true;
}

void CBallField::ShowLevel(int frame) {
    if (!levelIndicator_) return;
    levelIndicator_->SetFrame(frame);
    levelIndicator_->stopped = true;
}

namespace {

constexpr int kLabelPadX = 12, kLabelPadY = 6;  // around the text
constexpr int kLabelEdge = 2;                   // the label's edge, in the text's colour
constexpr int kLabelKey = 0xFF00FF;             // transparent: outside the label

// Dark blue on lavender reads on the dialogs but not on the dark field: the
// message becomes a lavender label just around its text, edged in the text's
// colour, and the rest of its box stays transparent.
void MakeLabel(OBitmap& page, int textColour, int background) {
    int left = page.Width(), top = page.Height(), right = -1, bottom = -1;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            if (page.GetPixel(x, y) != background) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return;  // no text
    const ORect label{std::max(0, left - kLabelPadX), std::max(0, top - kLabelPadY),
                      std::min(page.Width(), right + 1 + kLabelPadX), std::min(page.Height(), bottom + 1 + kLabelPadY)};
    auto fill = [&](int colour, ORect r) {
        page.fillColour = colour;
        page.Fill(&r);
    };
    fill(kLabelKey, {0, 0, page.Width(), label.top});
    fill(kLabelKey, {0, label.bottom, page.Width(), page.Height()});
    fill(kLabelKey, {0, label.top, label.left, label.bottom});
    fill(kLabelKey, {label.right, label.top, page.Width(), label.bottom});
    for (int edge = 0; edge < kLabelEdge; ++edge) {
        fill(textColour, {label.left, label.top + edge, label.right, label.top + edge + 1});
        fill(textColour, {label.left, label.bottom - 1 - edge, label.right, label.bottom - edge});
        fill(textColour, {label.left + edge, label.top, label.left + edge + 1, label.bottom});
        fill(textColour, {label.right - 1 - edge, label.top, label.right - edge, label.bottom});
    }
    page.fillColour = background;
    page.SetTransparentColour(kLabelKey);
}

}  // namespace

// The text changes inside one frame at one place, which the dirty-rectangle
// redraw would not notice by itself: the message's box is marked dirty.
void CBallField::ShowMessage(const std::string& text) {
    if (!message_) return;
    if (text != messageText_ || message_->frames.empty()) {
        messageText_ = text;
        message_->Clear();
        message_->penX = 0;  // centred: the label's padding comes from the box's free width
        message_->penY = kLabelPadY;
        message_->Write(text, AClipText::kCenter, 0);
        if (!message_->frames.empty())
            MakeLabel(*message_->frames[0], message_->style.textColour, message_->style.backgroundColour);
        const int left = static_cast<int>(message_->x), top = static_cast<int>(message_->y);
        MarkDirty({left, top, left + message_->width, top + message_->height});
    }
    ShowClip(message_, true);
}

void CBallField::HideMessage() {
    if (message_) ShowClip(message_, false);
}

// The final-phase message, whose count is over, and the launcher's ring do
// not stay behind the game-over screen.
void CBallField::GameOver() {
    HideMessage();
    if (launcherCue_) ShowClip(launcherCue_, false);
    AGameWnd::GameOver();
}

// The field in play (or, once over, the one kept over a demo), then the
// gravity and speed the player chose, beside the options.
void CBallField::SaveFieldSettings(OConfig& store) {
    if (!field_) return;
    field_->Apply(field_input::SaveSettings{}, store);
    StoreWorldTuning(store, {field_->Global().gravity, field_->Global().kv});
    MirrorSprites();
}

// After the options were read: the field's sound, gravity and displays, the
// saved field when autosave is on, then the gravity and speed the player
// chose, within their configured ranges (a file without the speed keeps the
// speed the field has).
void CBallField::LoadFieldSettings(OConfig& store) {
    if (!field_) return;
    field_->Apply(field_input::LoadSettings{session.autosave, {}}, store);
    const CGlobal& g = field_->Global();
    WorldTuning tuning{g.gravity, g.kv};
    ReadWorldTuning(store, tuning, {g.cfg.gmin, g.cfg.kvmin}, {g.cfg.gmax, g.cfg.kvmax});
    field_->Apply(field_input::WorldTuningSet{tuning.gravity, tuning.speedFactor});
    gameSounds_.soundOn = session.sound();
    MirrorSprites();
}

void CBallField::TakeSnapshot() {
    AGameWnd::TakeSnapshot();
    if (!field_) return;
    field_->Apply(field_input::TakeSnapshot{}, settings);
    MirrorSprites();
}

void CBallField::RestoreSnapshot() {
    AGameWnd::RestoreSnapshot();
    if (!field_) return;
    field_->Apply(field_input::RestoreSnapshot{}, settings);
    MirrorSprites();
}
