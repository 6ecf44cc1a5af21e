#pragma once
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/clip_edit.h"
#include "screens/clip_num.h"
#include "screens/dialog_set.h"
#include "screens/framed_wnd.h"

class AGameWnd;
class GameSession;

// The end of a game: the final score and, when it earns a place in the top
// ten of its table, a field for the player's name.
//
//   at the opening     a new game is asked for and the settings are saved;
//                      the won or lost sound; the score; the name field when
//                      the score qualifies (TScoresTable::Qualifies)
//   accept, Enter      with the name field: the score is recorded under the
//                      name, the settings saved, the screen closes with 0 and
//                      the top-ten screen opens; without it: close with 0
//   Escape             close with 1, nothing recorded
//
// Either way the game screen's game-over state ends, and its next tick
// starts the new game.
class AGameOverWnd : public AFramedWnd {
public:
    static constexpr int kScoreDigits = 8;

    OClip* acceptLabel = nullptr;
    OClip* headline = nullptr;
    OClip* scorePanel = nullptr;
    std::unique_ptr<AClipNum> finalScore;
    OClip* nameFrame = nullptr;  // only while a name is asked for
    OClipEdit* nameField = nullptr;

    // `session` holds the score, the scores and the player's name; `game`
    // saves the settings and tells how the game ended; `dialogs` holds the
    // top-ten screen.
    AGameOverWnd(OWindow* window, int x, int y, int width, int height, GameSession& session, AGameWnd* game,
                 const DialogSet* dialogs);
    ~AGameOverWnd() override;

    bool BuildLayout() override;
    void Open(OEngine** currentScreen) override;
    void OnAccept() override;
    void OnCancel() override;

private:
    void AskForName();
    void RemoveNameField();
    void EndGameOver();

    GameSession& session_;
    AGameWnd* game_;
    const DialogSet* dialogs_;
};

// The date of a record: day of the month, month 1 to 12 and years since 1900,
// as "%d-%d-%d" (14 December 2004 is "14-12-104").
std::string ScoreDate(const std::tm& when);
// A player's name as the name field starts with it and as it is recorded:
// printable Latin-1 characters only (no tab, line break or other control
// character, which could split a record), at most a record's length;
// "Anonymous" when that leaves nothing but spaces.
std::string CleanPlayerName(std::string_view name);
