#pragma once
// A game screen on the fake platform, with a probe screen registered for every
// dialog, so that tests see which one a button or key opens.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "screen_fixtures.h"
#include "screens/dialog_set.h"
#include "screens/game_wnd.h"
#include "shell/app.h"

namespace game_fixture {

// A game screen that records the hooks the field fills in.
class RecordingGameScreen : public AGameWnd {
public:
    using AGameWnd::AGameWnd;
    std::vector<std::string> calls;
    void LoadFieldResources() override { calls.push_back(ScoreDisplay() ? "resources after layout" : "resources"); }
    void NewGame() override {
        calls.push_back("NewGame");
        AGameWnd::NewGame();
    }
    void ApplyOptions() override { calls.push_back("ApplyOptions"); }
    int GetGameResult() override { return gameResult; }
    int gameResult = 0;  // what the field would report: 1 lost, 2 won
    void SaveFieldSettings(OConfig& store) override {
        calls.push_back(store.values.empty() ? "save field into an empty store" : "save field");
        if (!fieldKey.empty()) store.SetInt(fieldKey, 7);
    }
    void LoadFieldSettings(OConfig& store) override {
        calls.push_back("load field");
        fieldValue = store.GetInt(fieldKey.empty() ? "MolSize" : fieldKey, -1);
    }
    std::string fieldKey;  // a key the field writes, when not empty
    int fieldValue = -1;   // what the field read back
};

class GameScreenTest : public screen_fixtures::ScreenTest {
protected:
    DialogSet dialogs{&current};
    std::array<std::unique_ptr<OEngine>, kDialogCount> probes;
    std::unique_ptr<RecordingGameScreen> game;

    void SetUp() override {
        ScreenTest::SetUp();
        for (int i = 0; i < kDialogCount; ++i) {
            probes[i] = std::make_unique<OEngine>(&window, 300, 300, 10, 10);
            dialogs.Register(static_cast<DialogId>(i), probes[i].get());
        }
        game = MakeGame();
        game->Open(&current);
    }
    void TearDown() override {
        game.reset();
        ScreenTest::TearDown();
    }
    std::unique_ptr<RecordingGameScreen> MakeGame() {
        auto screen = std::make_unique<RecordingGameScreen>(&window, 0, 0, 800, 600, &dialogs);
        screen->Init();
        screen->backgroundColour = 0xA4A4FC;
        screen->redrawMode = OEngine::kDirtyRedraw;
        return screen;
    }
    OEngine* Probe(DialogId id) const { return probes[static_cast<int>(id)].get(); }
    // The dialog that is open over the game screen, if any.
    const char* OpenDialog() const { return screen_fixtures::OpenDialogName(current, game.get(), probes); }
    // Back to the game screen, as a dialog closing with `result` would.
    void CloseDialog(int result = 1) {
        if (current != game.get()) current->Close(result);
    }
    // The middle of a button, in window coordinates.
    static std::pair<int, int> Centre(const OClip* clip) {
        return {static_cast<int>(clip->x) + clip->width / 2, static_cast<int>(clip->y) + clip->height / 2};
    }
    void Press(const OClip* clip) {
        const auto [x, y] = Centre(clip);
        game->OnLButtonDown(x, y);
    }
    void Click(const OClip* clip) {
        const auto [x, y] = Centre(clip);
        game->OnLButtonDown(x, y);
        if (current == game.get()) game->OnLButtonUp(x, y);
    }
    bool NewGameNeeded() const { return App().newGameNeeded; }
};

}  // namespace game_fixture
