#pragma once
#include <array>
#include <string>

#include "data/scores_table.h"
#include "screens/clip_text.h"
#include "screens/dialog_set.h"
#include "screens/framed_wnd.h"

class AGameWnd;
class GameSession;

// The ten best scores of the table of the game's current kind and level, with
// buttons to clear that table (after the clear confirmation) and to send its
// best score to the score server.
//
//   input                  effect
//   close button, Enter    close with 0
//   Escape                 close with 1
//   clear button           the clear confirmation; its yes empties this table
//                          (ten filler rows), saves the settings, shows the rows
//   submit button          the best record goes to the score server through the
//                          browser (score_submission.h); close with 0
//
// Filler records ("NOBODY", score 0) keep the table at ten rows. When no row
// holds a score above 0 the clear and submit buttons are hidden and the close
// button is centred.
class ATop10Wnd : public AFramedWnd {
public:
    // Records a shown table is topped up to at each opening, and refilled
    // with when cleared.
    static constexpr int kFillerRecords = 11;

    OClipButton* closeButton = nullptr;  // also the accept control
    OClipButton* submitButton = nullptr;
    OClipButton* clearButton = nullptr;
    OClip* closeLabel = nullptr;
    OClip* clearLabel = nullptr;
    OClip* submitLabel = nullptr;
    std::array<OClip*, kTopTenRows> rows{};
    std::array<AClipText*, kTopTenRows> nameCells{};
    std::array<AClipText*, kTopTenRows> scoreCells{};
    // What each row shows: the name and the score of its record.
    struct Row {
        std::string name;
        int score = 0;
    };
    std::array<Row, kTopTenRows> shown{};

    // `session` holds the scores and the current kind and level; `game` saves
    // the settings; `dialogs` holds the clear confirmation.
    ATop10Wnd(OWindow* window, int x, int y, int width, int height, GameSession& session, AGameWnd* game,
              const DialogSet* dialogs);

    bool BuildLayout() override;
    void Open(OEngine** currentScreen) override;
    void OnControl(OClipControl* control) override;
    void OnChildClosed(OEngine* child, int result) override;
    void OnAccept() override { Close(0); }
    void OnCancel() override { Close(1); }

    // The rows from the current table.
    void RefreshRows();
    // Empties the current table, fills it with filler and saves the settings.
    void ClearShownTable();
    // Sends the current table's best record and closes.
    void SubmitBest();
    // The current table's code.
    std::string TableCode() const;

private:
    void PlaceButtons();
    void PlaceRows();
    void ShowButtons(bool show);

    GameSession& session_;
    AGameWnd* game_;
    const DialogSet* dialogs_;
};
