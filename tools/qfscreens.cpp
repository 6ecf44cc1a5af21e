// qfscreens: the screens as the player sees them, drawn by the game's own
// screens through the fake platform (with the real fonts) and written as PNG,
// for reviewing the look without a display.
//
//   qfscreens RUNTIME_DIR OUTDIR
//
// Writes OUTDIR/screen_intro.png (the 400 x 400 start window),
// screen_game.png, screen_paused.png, screen_demo.png,
// screen_help_<page>.png for every help page, the field in play
// (qfscreens_field.h: screen_field*.png), screen_options.png,
// screen_restart.png (over the options, the level changed), screen_exit.png,
// screen_gameover.png (a game won with a score that earns a place: the name
// field), screen_gameover_low.png (a game lost with a score that does not),
// screen_top10.png (the name
// typed on the game-over screen among others) and screen_clear.png. The
// program's own settings file is neither read nor written: the screens start
// as on a first start.
// Exit status: 0 done, 1 the runtime folder is incomplete or a picture could
// not be written (one line on standard error), 2 usage.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "graphics/bitmap.h"
#include "platform/events.h"
#include "platform/fake/fake_platform.h"
#include "platform/sdl/sdl_backends.h"
#include "program/reset_app.h"
#include "screens/ball_field.h"
#include "screens/game_over_wnd.h"
#include "screens/game_wnd.h"
#include "screens/help_wnd.h"
#include "screens/options_wnd.h"
#include "screens/top10_wnd.h"
#include "shell/app.h"
#include "program/main_window.h"
#include "tools/field_staging.h"
#include "tools/qfscreens_field.h"
#include "tools/sheet/png_write.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 800, kHeight = 600;

// The window's picture (its top-left width x height) as a PNG.
bool Shoot(const plat::FakeVideo& video, const std::string& path, int width = kWidth, int height = kHeight) {
    OBitmap shot;
    if (!shot.Create(width, height)) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t colour = video.PixelAt(x, y);
            std::uint8_t* p = shot.PixelAddress(x, y);
            p[0] = static_cast<std::uint8_t>(colour);
            p[1] = static_cast<std::uint8_t>(colour >> 8);
            p[2] = static_cast<std::uint8_t>(colour >> 16);
        }
    if (WritePng(path, shot)) return true;
    std::fprintf(stderr, "qfscreens: cannot write %s\n", path.c_str());
    return false;
}

// The score of the running game, in the field too when there is one (the
// field's is the one the game-over screen is shown).
void SetScore(AGameWnd& game, int score) {
    game.session.SetScore(score);
    if (auto* field = dynamic_cast<CBallField*>(&game); field && field->Field())
        FieldStaging::SetScore(*field->Field(), score);
}

// How the running game ended (1 lost, 2 won), in the field, which the
// game-over screen asks: for the pictures of both endings.
void SetResult(AGameWnd& game, int result) {
    if (auto* field = dynamic_cast<CBallField*>(&game); field && field->Field())
        FieldStaging::SetResult(*field->Field(), result);
}

// A working folder that sees the runtime folder's pictures and sounds but
// none of its settings.
std::string StageRuntime(const fs::path& runtime) {
    std::string pattern = (fs::temp_directory_path() / "qfscreens-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    std::error_code error;
    for (const char* folder : {"clp", "wav"})
        fs::create_directory_symlink(fs::absolute(runtime / folder), fs::path(pattern) / folder, error);
    if (fs::exists(runtime / "quarkfall.cfg"))
        fs::copy_file(runtime / "quarkfall.cfg", fs::path(pattern) / "quarkfall.cfg", error);
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qfscreens RUNTIME_DIR OUTDIR\n");
        return 2;
    }
    const fs::path runtime = argv[1];
    const fs::path out = fs::absolute(argv[2]);
    std::error_code error;
    fs::create_directories(out, error);
    const std::string stage = StageRuntime(runtime);
    if (stage.empty()) {
        std::fprintf(stderr, "qfscreens: cannot make a working folder\n");
        return 1;
    }
    fs::current_path(stage);

    plat::FakePlatform fake = plat::MakeFakePlatform();
    plat::FakeVideo& video = *fake.video;
    fake.platform.text = plat::MakeSdlText();
    ResetApp(std::move(fake.platform));
    App().terminate = [](int code) {
        std::fprintf(stderr, "qfscreens: the runtime folder is incomplete (exit code %d)\n", code);
        std::exit(1);
    };

    bool written = true;
    {
        OMainWindow window;
        if (!window.Create("3D Quarkfall", kWidth, kHeight, 1)) return 1;
        window.SetFrameInterval(OMainWindow::kFrameInterval);
        AGameWnd& game = *window.GameScreen();
        // Ticks for `ms` milliseconds: a second lets animations (the digits)
        // settle; the blinking overlays show during their first 600 ms.
        auto tick = [&](int ms = 1000) {
            for (int i = 0; i < ms / OMainWindow::kFrameInterval; ++i) window.OnTick(OMainWindow::kFrameInterval);
        };
        auto shoot = [&](const char* name) { written &= Shoot(video, (out / name).string()); };
        tick();
        written &= Shoot(video, (out / "screen_intro.png").string(), 400, 400);
        window.OnKeyDown(plat::vk::Space, 0);
        tick();
        shoot("screen_game.png");

        game.Pause();
        tick(300);
        written &= Shoot(video, (out / "screen_paused.png").string());
        game.Resume();

        game.StartDemo();
        tick(300);
        written &= Shoot(video, (out / "screen_demo.png").string());
        game.StopDemo();
        tick();

        window.OnKeyDown(plat::vk::F1, 0);
        auto* help = static_cast<AHelpWnd*>(window.Dialogs().Get(DialogId::Help));
        for (int page = 0; help && page <= help->lastPage; ++page) {
            tick();
            written &= Shoot(video, (out / ("screen_help_" + std::to_string(page) + ".png")).string());
            window.OnKeyDown(plat::vk::PageDown, 0);
        }
        window.OnKeyDown(plat::vk::Escape, 0);

        // The field in play.
        const bool played =
            ShootTheField(window, video, [&](const std::string& name) { return Shoot(video, (out / name).string()); });
        if (!played) std::fprintf(stderr, "qfscreens: the field did not come to play\n");
        written &= played;
        tick();

        const DialogSet& dialogs = window.Dialogs();
        dialogs.Open(DialogId::Options);
        tick();
        shoot("screen_options.png");
        if (auto* options = dynamic_cast<AOptionsWnd*>(dialogs.Get(DialogId::Options))) {
            // Master chosen, then accepted: the restart confirmation asks first.
            options->levelGroup->Select(2);
            options->level = 2;
            tick();
            window.OnKeyDown(plat::vk::Return, 0);
            tick();
            shoot("screen_restart.png");
            window.OnKeyDown(plat::vk::Escape, 0);
        }
        window.OnKeyDown(plat::vk::Escape, 0);
        tick();

        dialogs.Open(DialogId::Exit);
        tick();
        shoot("screen_exit.png");
        window.OnKeyDown(plat::vk::Escape, 0);
        tick();

        // Earlier scores of this table, then a game over with a score among them.
        game.session.scores.Add(9120, {"3-4-125", "Quark Master", "0"});
        game.session.scores.Add(2250, {"5-6-125", "Ann", "0"});
        game.session.scores.Add(18432, {"7-8-125", "Niels", "0"});
        SetScore(game, 12340);
        SetResult(game, 2);
        game.GameOver();
        tick();
        shoot("screen_gameover.png");
        for (int i = 0; i < 15; ++i) window.OnKeyDown(plat::vk::Delete, 0);
        for (char c : std::string("Tester")) window.OnChar(c, 0);
        window.OnKeyDown(plat::vk::Return, 0);
        tick();
        shoot("screen_top10.png");
        if (auto* top10 = dynamic_cast<ATop10Wnd*>(dialogs.Get(DialogId::Top10)))
            if (top10->clearButton) top10->OnControl(top10->clearButton);
        tick();
        shoot("screen_clear.png");
        window.OnKeyDown(plat::vk::Escape, 0);
        window.OnKeyDown(plat::vk::Escape, 0);
        tick();

        SetScore(game, 0);
        SetResult(game, 1);
        game.GameOver();
        tick();
        shoot("screen_gameover_low.png");
        window.OnKeyDown(plat::vk::Escape, 0);
    }
    ResetApp({});
    fs::current_path(out);
    fs::remove_all(stage, error);
    return written ? 0 : 1;
}
