// The field in play for qfscreens: the pictures a person reviews to see that
// the simulation's sprites, the 3D cursor, the panel displays and the message
// are drawn as they should be.
//
//   file                          what
//   screen_field.png              atoms gathered, launcher ready, 3D cursor
//   screen_field_shot.png         a shot in flight
//   screen_field_explosion.png    a group exploding, fragments flying
//   screen_field_final.png        one colour left: the message, and the banner
//                                 of a colour gone
#include "tools/qfscreens_field.h"

#include "game/field_bot.h"
#include "platform/fake/fake_platform.h"
#include "program/main_window.h"
#include "screens/ball_field.h"
#include "tools/field_staging.h"

namespace {

constexpr int kTick = OMainWindow::kFrameInterval;
constexpr int kTickLimit = 3000;  // 90 s of play at most for each picture
constexpr std::uint32_t kSeed = 4;

bool Ready(const CField& field) {
    const CMolecule* launcher = field.World().fireBall;
    return launcher && !launcher->isAppearEffect && launcher->vel == OVector{} && !field.World().waveAppear &&
           !field.World().restoreAppear && !field.Global().fieldOver;
}

}  // namespace

bool ShootTheField(OMainWindow& window, plat::FakeVideo& video, const std::function<bool(const std::string&)>& shoot) {
    auto* game = dynamic_cast<CBallField*>(window.GameScreen());
    if (!game || !game->Field()) return false;
    CField& field = *game->Field();
    auto tickUntil = [&](const std::function<bool()>& until) {
        for (int i = 0; i < kTickLimit && !until(); ++i) window.OnTick(kTick);
        return until();
    };
    auto pointAt = [&](int x, int y) {
        video.cursorX = x;
        video.cursorY = y;
        window.OnMouseMove(x, y);
    };
    bool written = true;

    // The same pictures on every run: a new game from a fixed seed.
    FieldStaging::Seed(field, kSeed);
    game->NewGame();

    // Gathered atoms; the pointer over the middle of the field.
    if (!tickUntil([&] { return Ready(field) && field.Preview(); })) return false;
    for (int i = 0; i < 40; ++i) window.OnTick(kTick);  // the molecules settle
    pointAt(330, 260);
    window.OnTick(kTick);
    written &= shoot("screen_field.png");

    // Shots where a player would aim, until one explodes a group.
    CFieldBot bot(7, 30);
    bool shotShown = false;
    const bool exploded = tickUntil([&] {
        int x = 0, y = 0;
        if (Ready(field) && bot.Decide(field, x, y)) {
            pointAt(x, y);
            window.OnLButtonDown(x, y);
            window.OnLButtonUp(x, y);
            for (int i = 0; i < 4; ++i) window.OnTick(kTick);
            if (!shotShown) written &= shoot("screen_field_shot.png");
            shotShown = true;
        }
        return !field.World().debris.empty();
    });
    if (!exploded) return false;
    window.OnTick(kTick);
    written &= shoot("screen_field_explosion.png");

    // The last colour: the message counts the shots left.
    tickUntil([&] { return Ready(field); });
    FieldStaging::SetColours(field, 0);
    window.OnTick(kTick);
    window.OnTick(kTick);
    written &= shoot("screen_field_final.png");
    return written;
}
