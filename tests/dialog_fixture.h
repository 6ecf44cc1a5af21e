#pragma once
// The game screen of game_screen_fixture.h with real dialogs in place of the
// probes, laid out as the main window lays them out.
#include <memory>
#include <utility>

#include "game_screen_fixture.h"
#include "screens/confirm_wnd.h"
#include "screens/game_over_wnd.h"
#include "screens/options_wnd.h"
#include "screens/top10_wnd.h"

namespace dialog_fixture {

class DialogTest : public game_fixture::GameScreenTest {
protected:
    // Puts a dialog in the place of the probe for `id`.
    template <typename Dialog, typename... Args>
    Dialog* Install(DialogId id, Args&&... args) {
        auto dialog = std::make_unique<Dialog>(&window, std::forward<Args>(args)...);
        dialog->BuildLayout();
        dialog->backgroundColour = 0xA4A4FC;
        Dialog* raw = dialog.get();
        probes[static_cast<int>(id)] = std::move(dialog);
        dialogs.Register(id, raw);
        return raw;
    }
    AGameOverWnd* InstallGameOver() {
        return Install<AGameOverWnd>(DialogId::GameOver, 115, 92, 370, 390, game->session, game.get(), &dialogs);
    }
    AOptionsWnd* InstallOptions() {
        return Install<AOptionsWnd>(DialogId::Options, 90, 10, 441, 583, game->session, game.get(), &dialogs);
    }
    ATop10Wnd* InstallTop10() {
        return Install<ATop10Wnd>(DialogId::Top10, 35, 0, 530, 600, game->session, game.get(), &dialogs);
    }
    ARestartWnd* InstallRestart() { return Install<ARestartWnd>(DialogId::Restart, 137, 180, 315, 240); }
    AClearTop10Wnd* InstallClear() { return Install<AClearTop10Wnd>(DialogId::ClearTop10, 140, 185, 320, 230); }
    AExitWnd* InstallExit() { return Install<AExitWnd>(DialogId::Exit, 150, 165, 299, 235); }

    // A press and release on the middle of a control of the current screen.
    void ClickOn(const OClip* control) {
        ASSERT_NE(control, nullptr);
        const int x = current->x + static_cast<int>(control->x) + control->width / 2;
        const int y = current->y + static_cast<int>(control->y) + control->height / 2;
        OEngine* screen = current;
        screen->OnLButtonDown(x, y);
        screen->OnLButtonUp(x, y);
    }
    void Key(int key) { current->OnKeyDown(key, 0); }
    void Type(const std::string& text) {
        for (char c : text) current->OnChar(static_cast<unsigned char>(c), 0);
    }
};

}  // namespace dialog_fixture
