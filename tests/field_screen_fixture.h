#pragma once
// The game screen with its field (CBallField) on the fake platform: the files
// the field reads at start written into the test's folder, a probe screen for
// every dialog, and helpers that play the field to the states input depends on.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "clip_fixtures.h"
#include "field_builder.h"
#include "screen_fixtures.h"
#include "screens/ball_field.h"
#include "screens/dialog_set.h"
#include "shell/app.h"

namespace field_screen {

// The colour of each sprite set's picture: colours 0 .. 5, then the cursor.
inline int SpriteColour(int set) {
    static constexpr int kColours[7] = {0xE02020, 0xE0E020, 0x20C020, 0x20C0C0, 0x2020E0, 0xC020C0, 0xF0F0F0};
    return kColours[set];
}

// clp/1.clp .. clp/7.clp: a square of the set's colour drawn on black and on
// white (the same opaque square); the shipped resource configuration; the
// game sounds. Into the working folder.
inline void WriteFieldFiles() {
    namespace fs = std::filesystem;
    fs::create_directories("clp");
    fs::create_directories("wav");
    for (int set = 0; set < 7; ++set) {
        ClipFileData data;
        data.images = {clip_fixtures::SolidImage(16, 16, SpriteColour(set)),
                       clip_fixtures::SolidImage(16, 16, SpriteColour(set))};
        WriteClipFile("clp/" + std::to_string(set + 1) + ".clp", data);
    }
    fs::copy_file(RuntimeDir() + "/quarkfall.cfg", "quarkfall.cfg", fs::copy_options::overwrite_existing);
    for (int id : {0, 1, 3, 4, 5, 6}) screen_fixtures::WriteWave("wav/g" + std::to_string(id) + ".wav");
}

// Whether the launcher atom stands ready to be fired.
inline bool LauncherReady(const CField& field) {
    const CMolecule* launcher = FieldBuilder::World(field).fireBall;
    return launcher && !launcher->isAppearEffect && launcher->vel == OVector{} &&
           !FieldBuilder::World(field).waveAppear && !FieldBuilder::World(field).restoreAppear &&
           !FieldBuilder::Global(field).fieldOver;
}

// A shot is in flight.
inline bool ShotFlying(const CField& field) {
    const CMolecule* launcher = FieldBuilder::World(field).fireBall;
    return launcher && !(launcher->vel == OVector{});
}

// Colours that differ by at most a few steps per channel (resampling rounds).
inline bool Near(long long a, long long b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 4) return false;
    return a >= 0 && b >= 0;
}

// The colour in the middle of the frame a clip shows, -1 for none.
inline int CentreColour(const OClip* clip) {
    const OBitmap* shown = clip && !clip->layers.empty() ? clip->layers[0] : nullptr;
    return shown ? shown->GetPixel(shown->Width() / 2, shown->Height() / 2) : -1;
}

// The level and danger indicators (background clips 5 and 7) with three
// frames each, so that the frame they show can be told.
inline void InstallIndicatorClips() {
    for (int number : {5, 7}) {
        auto clip = std::make_unique<OClip>();
        for (int frame = 0; frame < 3; ++frame) clip->AddFrame(SolidBitmap(12, 12, 0x400000 + number * 16 + frame));
        SharedResources().backgroundClips[number - kFirstBackgroundClip] = std::move(clip);
    }
}

class FieldScreenTest : public screen_fixtures::ScreenTest {
protected:
    static constexpr int kTick = 30;
    DialogSet dialogs{&current};
    std::array<std::unique_ptr<OEngine>, kDialogCount> probes;
    std::unique_ptr<CBallField> game;

    void SetUp() override {
        ScreenTest::SetUp();
        WriteFieldFiles();
        InstallIndicatorClips();
        for (int i = 0; i < kDialogCount; ++i) {
            probes[i] = std::make_unique<OEngine>(&window, 300, 300, 10, 10);
            dialogs.Register(static_cast<DialogId>(i), probes[i].get());
        }
    }
    void TearDown() override {
        game.reset();
        ScreenTest::TearDown();
    }
    // Builds and opens the screen (the field starts a new game).
    void Start() {
        game = std::make_unique<CBallField>(&window, 0, 0, 800, 600, &dialogs);
        game->Init();
        game->Open(&current);
    }
    CField& Field() { return *game->Field(); }
    // Ticks while `until` is false, at most `limit` ticks; true once it holds.
    bool TickUntil(const std::function<bool()>& until, int limit = 400) {
        for (int i = 0; i < limit && !until(); ++i) current->Tick(kTick);
        return until();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) current->Tick(kTick);
    }
    // The dialog open over the game screen, by name, or "none".
    const char* OpenDialog() const { return screen_fixtures::OpenDialogName(current, game.get(), probes); }
    void CloseDialog() {
        if (current != game.get()) current->Close(1);
    }
    void Click(int x, int y) {
        game->OnLButtonDown(x, y);
        if (current == game.get()) game->OnLButtonUp(x, y);
    }
    void ClickButton(AGameWnd::Button button) {
        const OClip* clip = game->ButtonAt(button);
        Click(static_cast<int>(clip->x) + clip->width / 2, static_cast<int>(clip->y) + clip->height / 2);
    }
};

}  // namespace field_screen
