// The game-over screen. Layout, W x H the dialog, w( ) and h( ) a clip's size:
//
//   piece          clip         built at           at each opening                       depth
//   title          bg 18        38, 10                                                   -20
//   accept button  button 0     10, H - h - 15     (W - w) / 2, H - h - 20               -4
//   accept caption bg 19        accept + (30, 50)  accept + (17, 50)                     -10
//   headline       bg 60        138, 75            138, 75 with a name; 138, 115 without 0
//   score panel    bg 17        42, 95             (W - w) / 2, 105 with a name; 165     2
//   final score    8 digits     90, 105, gap 2     panel + (50, 10), gap 8               0
//   name frame     bg 22                           (W - w) / 2, 173 (with a name)        -2
//   name field     button 7                        (W - w) / 2, 195 (with a name)        -2
#include "screens/game_over_wnd.h"

#include <algorithm>
#include <cstdio>

#include "data/scores_table.h"
#include "game/session.h"
#include "screens/game_wnd.h"
#include "screens/screen_clips.h"
#include "screens/shared_resources.h"
#include "shell/app.h"

namespace {

constexpr const char* kDigitsFile = "clp/num.clp";
constexpr const char* kNoName = "Anonymous";
constexpr int kHeadlineX = 138;
constexpr int kNameFrameY = 173, kNameFieldY = 195;
constexpr double kNameDepth = -2;
constexpr int kGameWon = 2;  // AGameWnd::GetGameResult

bool OnlySpaces(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Printable Latin-1: no C0 or C1 control characters, no DEL.
bool Printable(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u < 0x7F) || u >= 0xA0;
}

}  // namespace

std::string ScoreDate(const std::tm& when) {
    char text[40];
    std::snprintf(text, sizeof text, "%d-%d-%d", when.tm_mday, when.tm_mon + 1, when.tm_year);
    return text;
}

std::string CleanPlayerName(std::string_view name) {
    std::string clean;
    for (char c : name)
        if (Printable(c) && static_cast<int>(clean.size()) < kMaxNameLength) clean += c;
    return OnlySpaces(clean) ? kNoName : clean;
}

AGameOverWnd::AGameOverWnd(OWindow* owner, int left, int top, int w, int h, GameSession& session, AGameWnd* game,
                           const DialogSet* dialogs)
    : AFramedWnd(owner, left, top, w, h), session_(session), game_(game), dialogs_(dialogs) {}

// The digits leave the draw list before the screen's clips are destroyed.
AGameOverWnd::~AGameOverWnd() { finalScore.reset(); }

bool AGameOverWnd::BuildLayout() {
    titleClip = CopyBackground(18).release();
    acceptControl = CopyButton(0).release();
    AFramedWnd::BuildLayout();
    if (titleClip) titleClip->SetPosition(38, 10, -20);
    if (acceptControl) acceptControl->SetPosition(10, height - acceptControl->height - 15, -4);
    const double acceptX = acceptControl ? acceptControl->x : 0, acceptY = acceptControl ? acceptControl->y : 0;
    acceptLabel = AddPicture(*this, 19, acceptX + 30, acceptY + 50, -10);
    headline = AddPicture(*this, 60, kHeadlineX, 75, 0);
    scorePanel = AddPicture(*this, 17, 42, 95, 2);
    finalScore = std::make_unique<AClipNum>(this, kDigitsFile, session_.score(), kScoreDigits, 90, 105, 2, 0);
    finalScore->capped = true;
    SortByDepth();
    return true;
}

void AGameOverWnd::Open(OEngine** currentScreen) {
    const int score = session_.score();
    App().newGameNeeded = true;
    if (game_) game_->SaveSettings();
    const bool won = game_ && game_->GetGameResult() == kGameWon;
    PlayInterfaceSound(won ? kSoundWon : kSoundLost);
    // The title says how the game ended: frame 0 a win, frame 1 a loss.
    if (titleClip) titleClip->SetFrame(won ? 0 : 1);
    finalScore->SetValue(score, false);

    const bool qualifies = session_.scores.Qualifies(ScoresTableCode(session_.gameKind(), session_.level()), score);
    if (scorePanel) {
        scorePanel->SetPosition((width - scorePanel->width) / 2, qualifies ? 105 : 165, 2);
    }
    if (!qualifies) {
        RemoveNameField();
        if (headline) headline->SetPosition(kHeadlineX, 115);
    }
    // The digits move into the panel, wider apart.
    finalScore->x = (scorePanel ? scorePanel->x : 0) + 50;
    finalScore->y = (scorePanel ? scorePanel->y : 0) + 10;
    finalScore->gap = 8;
    finalScore->depth = 0;
    finalScore->SetValue(score, false);
    if (acceptControl) {
        acceptControl->SetPosition((width - acceptControl->width) / 2, height - acceptControl->height - 20, -4);
        if (acceptLabel) acceptLabel->SetPosition(acceptControl->x + 17, acceptControl->y + 50, -10);
    }
    if (qualifies) {
        AskForName();
        if (headline) headline->SetPosition(kHeadlineX, 75);
    }
    AFramedWnd::Open(currentScreen);
}

// The frame and the field, the field holding the last name entered, with
// the keyboard focus and that name selected: typing replaces it, Enter
// keeps it.
void AGameOverWnd::AskForName() {
    RemoveNameField();
    auto frame = CopyBackground(22);
    frame->SetPosition((width - frame->width) / 2, kNameFrameY, kNameDepth);
    nameFrame = AddToScreen(*this, std::move(frame));

    auto field = std::make_unique<OClipEdit>();
    field->CopyFrom(ButtonClip(7));
    field->SetPosition((width - field->width) / 2, kNameFieldY, kNameDepth);
    field->textStyle.textColour = 0x000037;
    field->textStyle.flags = 0;
    field->textStyle.size = 13;
    std::snprintf(field->textStyle.faceName, sizeof field->textStyle.faceName, "%s", "Arial");
    field->maxLength = kMaxNameLength;
    field->textBox = {12, 13, field->width - 25, field->height - 5};
    field->text = CleanPlayerName(session_.playerName);
    field->RenderText();
    nameField = AddControlToScreen(*this, std::move(field));
    if (nameField) nameField->SelectAll();
}

void AGameOverWnd::RemoveNameField() {
    if (nameField) RemoveControl(nameField);
    if (nameFrame) RemoveClip(nameFrame);
    nameField = nullptr;
    nameFrame = nullptr;
}

void AGameOverWnd::EndGameOver() {
    App().newGameNeeded = true;
    session_.SetGameOverShown(false);
}

void AGameOverWnd::OnAccept() {
    if (!nameField) {
        Close(0);
        EndGameOver();
        RemoveNameField();
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    const std::string name = CleanPlayerName(nameField->text);
    session_.playerName = name;
    session_.scores.Add(session_.score(),
                        {ScoreDate(local), name, ScoresTableCode(session_.gameKind(), session_.level())});
    if (game_) game_->SaveSettings();
    Close(0);
    if (dialogs_) dialogs_->Open(DialogId::Top10);
    RemoveNameField();
}

void AGameOverWnd::OnCancel() {
    RemoveNameField();
    Close(1);
    EndGameOver();
}
