#include "screens/game_wnd.h"

#include "screens/screen_clips.h"
#include "screens/shared_resources.h"
#include "shell/app.h"
#include "shell/window.h"

namespace {

constexpr int kNoKey = -2;  // keep the clip's own transparent colour

// The score display on the panel.
constexpr const char* kDigitsFile = "clp/num.clp";
constexpr int kScoreDigits = 7;
constexpr double kScoreX = 650, kScoreY = 473, kScoreDepth = -10;
constexpr int kScoreGap = 1;

// Pause and demo overlays blink this often while shown.
constexpr int kBlinkInterval = 600;

// The panel, in layout order: buttons (with their button clip) and
// decorations (with their background clip), each at its place and depth.
struct PanelItem {
    int button;  // AGameWnd::Button, or -1 for a decoration
    int clip;
    double x, y, depth;
};
// The five game buttons stand in a grid on the panel's control deck
// (x 605..795, y 150..352): two columns centred at x 652 and 746, rows whose
// buttons share a middle line, every caption (a picture 90 wide, its text
// centred) centred under its button on one line per row.
constexpr PanelItem kPanel[] = {
    {AGameWnd::kCornerWeb, 11, 580, 580, -1},
    {AGameWnd::kRestart, 0, 620, 155, -5},
    {-1, 52, 607, 205, -10},
    {-1, 53, 701, 267, -10},
    {-1, 54, 701, 205, -10},
    {-1, 55, 607, 267, -10},
    {-1, 57, 654, 326, -10},
    {AGameWnd::kOptions, 1, 714, 160, -5},
    {AGameWnd::kTop10, 2, 622, 233, -5},
    {AGameWnd::kWeb, 3, 716, 233, -5},
    {AGameWnd::kDemo, 8, 671, 288, -5},
    {AGameWnd::kExit, 6, 760, 5, -10},
    {AGameWnd::kMinimise, 4, 720, 5, -10},
    {AGameWnd::kHelp, 5, 680, 5, -10},
};

}  // namespace

AGameWnd::AGameWnd(OWindow* owner, int left, int top, int w, int h, const DialogSet* dialogs)
    : OEngine(owner, left, top, w, h), dialogs_(dialogs) {}

// The digits leave the draw list before the screen's clips are destroyed.
AGameWnd::~AGameWnd() { scoreDisplay.reset(); }

AGameWnd::FramePieces AGameWnd::Frame() const {
    return {rightPanel,   fieldBackdrop,
            topLeftPiece, leftPiece,
            topStrip,     bottomLeftPiece,
            bottomStrip,  {decorations[0], decorations[1], decorations[2], decorations[3], decorations[4]}};
}

void AGameWnd::Init() {
    LoadFieldResources();
    BuildLayout();
}

// The frame around the play field, each piece from its background clip:
//
//   piece              clip  x                 y                  depth  key
//   right panel         2    W - w(panel)      0                  0      black
//   field backdrop      1    10                10                 3000   its own
//   top-left piece      9    0                 0                  0      black
//   left piece          6    0                 h(top-left)        0      black
//   top strip           8    w(top-left)       0                  0      black
//   bottom-left piece   4    0                 H - h(bottom-left) 0      0x000A00
//   bottom strip        3    w(bottom-left)    H - h(strip)       0      black
void AGameWnd::PlaceFrame() {
    auto piece = [this](int clip, int key, auto place) {
        auto made = CopyBackground(clip);
        place(*made);
        if (key != kNoKey) SetFramesTransparentColour(*made, key);
        return AddToScreen(*this, std::move(made));
    };
    rightPanel = piece(2, 0x000000, [this](OClip& c) { c.SetPosition(width - c.width, 0, 0); });
    fieldBackdrop = piece(1, kNoKey, [](OClip& c) { c.SetPosition(10, 10, 3000); });
    const int topLeftWidth = BackgroundClip(9) ? BackgroundClip(9)->width : 0;
    const int topLeftHeight = BackgroundClip(9) ? BackgroundClip(9)->height : 0;
    topLeftPiece = piece(9, 0x000000, [](OClip& c) { c.SetPosition(0, 0, 0); });
    leftPiece = piece(6, 0x000000, [&](OClip& c) { c.SetPosition(0, topLeftHeight, 0); });
    topStrip = piece(8, 0x000000, [&](OClip& c) { c.SetPosition(topLeftWidth, 0, 0); });
    const int bottomLeftWidth = BackgroundClip(4) ? BackgroundClip(4)->width : 0;
    bottomLeftPiece = piece(4, 0x000A00, [this](OClip& c) { c.SetPosition(0, height - c.height, 0); });
    bottomStrip = piece(3, 0x000000, [&](OClip& c) { c.SetPosition(bottomLeftWidth, height - c.height, 0); });
}

void AGameWnd::PlaceButtons() {
    std::size_t decoration = 0;
    for (const PanelItem& item : kPanel) {
        if (item.button < 0) {
            decorations[decoration++] = AddPicture(*this, item.clip, item.x, item.y, item.depth);
            continue;
        }
        // Every button is hit by its pixels but the corner one, a plain square.
        const bool pixelExact = item.button != kCornerWeb;
        buttons[item.button] = AddButton(*this, item.clip, item.x, item.y, item.depth, pixelExact);
    }
}

// The field seeds the game's random generator in its own Init.
void AGameWnd::BuildLayout() {
    session.SetSound(true);
    session.playerName.clear();
    dragging = false;
    session.demo = false;
    PlaceFrame();
    PlaceButtons();
    SortByDepth();
    scoreDisplay =
        std::make_unique<AClipNum>(this, kDigitsFile, 0, kScoreDigits, kScoreX, kScoreY, kScoreGap, kScoreDepth);
    scoreDisplay->capped = true;
    LoadSettings();
    InterfaceSounds().soundOn = session.sound();
}

// Exactly one of: a pending new game; a pause because another window took
// the focus; a step of the window drag; the overlays' blink and the score.
int AGameWnd::Tick(int elapsed) {
    Application& app = App();
    if (app.newGameNeeded && !session.gameOverShown()) {
        NewGame();
        app.newGameNeeded = false;
        Redraw();
    } else if (!app.video().IsForeground() && !session.paused() && !session.demo) {
        Pause();
    } else if (dragging) {
        DragWindow();
    } else {
        BlinkAndShowScore(elapsed);
    }
    return OEngine::Tick(elapsed);
}

// The point where the drag began stays under the cursor.
void AGameWnd::DragWindow() {
    if (!window) return;
    int cursorX = 0, cursorY = 0;
    window->GetCursorPos(cursorX, cursorY);
    window->MoveTo(window->x + cursorX - dragStartX, window->y + cursorY - dragStartY);
}

void AGameWnd::BlinkAndShowScore(int elapsed) {
    if (session.demo || session.paused()) {
        blinkTime_ += elapsed;
        if (blinkTime_ > kBlinkInterval) {
            blinkTime_ = 0;
            // The first pause overlay veils the field and stays; the line
            // that says how to go on blinks.
            if (pauseOverlays[1] && session.paused()) ShowClip(pauseOverlays[1], !pauseOverlays[1]->visible);
        }
    }
    if (!scoreShown_) {
        shownScore_ = session.score();
        scoreShown_ = true;
    }
    if (session.score() != shownScore_) {
        shownScore_ = session.score();
        if (scoreDisplay) scoreDisplay->SetValue(shownScore_, true);
    }
}
