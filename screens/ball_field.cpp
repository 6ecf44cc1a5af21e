// Construction, Init and the field's own pictures and sounds.
//
//   what                 from                        place (x, y)   depth
//   colour sets 0 .. 5   "clp/1.clp" .. "clp/6.clp"  -              -
//   cursor set           "clp/7.clp"                 -              -
//   level indicator      background clip 5           (603, 10)      -5
//   danger indicator     background clip 7           (625, 527)     -5
//   atoms display        "clp/num.clp", 3 digits     (642, 537)     -10
//   attempts display     "clp/num.clp", 2 digits     (742, 537)     -10
//   message              typeset text, 500 x 50      (50, 50)       -50
//
// Each sprite set holds the picture (stored on black and on white) at the
// sizes 1 .. 69 pixels, frame k centred in a 70 x 70 box (CSprite); see
// screens/sprite_sets.h.
#include "screens/ball_field.h"

#include <ctime>
#include <future>
#include <system_error>

#include "data/data_files.h"
#include "screens/screen_clips.h"
#include "screens/sprite_sets.h"
#include "shell/app.h"

namespace {

// Game sounds by id; ids 2 and 3 are not used.
struct GameSoundFile {
    int id;
    const char* file;
};
constexpr GameSoundFile kGameSounds[] = {
    {kSoundShot, "wav/g0.wav"},  {kSoundExplode, "wav/g1.wav"}, {kSoundLauncher, "wav/g4.wav"},
    {kSoundStuck, "wav/g5.wav"}, {kSoundFinal, "wav/g6.wav"},   {kSoundColourGone, "wav/g3.wav"},
};

constexpr const char* kDigitsFile = "clp/num.clp";
constexpr double kIndicatorDepth = -5;
constexpr int kLevelIndicatorClip = 5, kDangerIndicatorClip = 7;
constexpr double kLevelX = 603, kLevelY = 10, kDangerX = 625, kDangerY = 527;
constexpr double kDisplayDepth = -10;
constexpr int kDigitGap = 1;
constexpr double kAtomsX = 642, kAttemptsX = 742, kDisplaysY = 537;
// The legend's empty sockets (one frame per colour, 34 pixels square, each
// centred on its atom of the panel's legend) and the next-wave display's
// unit under its recess.
constexpr int kLegendSocketClip = 46, kLegendSocketSide = 34;
constexpr double kLegendX = 682, kLegendY = 390, kLegendColumnStep = 45, kLegendRowStep = 40;
constexpr int kWaveUnitClip = 47;
constexpr double kWaveUnitX = 729, kWaveUnitY = 573;

// The final-phase message: dark blue bold "Arial" 12 on the dialogs'
// background, centred over the field near its top (the box's middle is the
// field's, x 300).
constexpr double kMessageX = 30, kMessageY = 40, kMessageDepth = -50;
constexpr int kMessageWidth = 540, kMessageHeight = 50;
constexpr int kMessageColour = 0x00009B, kMessageBackground = 0xA4A4FC, kMessageSize = 12, kMessageBold = 1;

// The flat layer the configuration's "cube" key asks for: the play field's
// square in one colour, in front of the field backdrop picture and behind
// every atom.
constexpr int kBackdropSide = 600;
constexpr double kBackdropDepth = 2999;

std::unique_ptr<OClip> MakeSpriteSet(const char* file) {
    return MakeScaledClip(file, kSpriteSmallestSize, CSprite::kBox, kSpriteSizeStep);
}

// A sprite set as made, or the end of the program when its picture was
// missing or unusable.
std::unique_ptr<OClip> CheckedSpriteSet(std::unique_ptr<OClip> set) {
    if (!set || set->frameCount != CSprite::kFrameCount)
        FatalExit("", CBallField::kFilesMissingMessage, kExitFileMissing);
    return set;
}

}  // namespace

CBallField::CBallField(OWindow* owner, int left, int top, int w, int h, const DialogSet* dialogs)
    : AGameWnd(owner, left, top, w, h, dialogs) {}

// The displays' digits leave the draw list before the screen's clips go.
CBallField::~CBallField() {
    atomsDisplay_.reset();
    attemptsDisplay_.reset();
}

// The resource configuration, the backdrop layer, the generator's seed from
// the calendar time, then the game screen's Init (the field's resources, the
// layout and the settings file).
void CBallField::Init() {
    CFieldConfig config;
    std::string reason;
    if (!LoadResourceConfig(std::string(kResourceFileName), config, reason))
        FatalExit("", kResourcesMessage, kExitResourcesUnreadable);
    if (config.cube) BuildBackdropLayer();
    redrawMode = kDirtyRedraw;
    backgroundColour = kBackgroundColour;
    field_ = std::make_unique<CField>(config, *this, session, static_cast<std::uint32_t>(std::time(nullptr)));
    AGameWnd::Init();
    field_->Apply(field_input::TopStrip{topStrip ? topStrip->height : 0});
    MirrorSprites();
}

void CBallField::BuildBackdropLayer() {
    auto surface = std::make_unique<OBitmap>();
    if (!surface->Create(kBackdropSide, kBackdropSide, kBackgroundColour)) return;
    surface->extraTransparency = 0;
    auto clip = std::make_unique<OClip>();
    clip->AddFrame(std::move(surface));
    clip->SetPosition(0, 0, kBackdropDepth);
    clip->SetFrame(0);
    backdropLayer_ = AddToScreen(*this, std::move(clip));
}

std::unique_ptr<OClip> CBallField::BuildSpriteSet(const char* file) { return CheckedSpriteSet(MakeSpriteSet(file)); }

OClip* CBallField::AddIndicator(int backgroundClip, double x, double y) {
    auto clip = CopyBackground(backgroundClip);
    if (!clip) return nullptr;
    clip->SetPosition(x, y, kIndicatorDepth);
    clip->SetFrame(0);
    clip->stopped = true;
    clip->moving = false;
    return AddToScreen(*this, std::move(clip));
}

void CBallField::LoadFieldResources() {
    // The sets are read as qfassets precomputed them beside their pictures;
    // one whose file is missing or does not match is made from its picture.
    // Either way they come on two cores at once where the build has threads: the last three on another thread, which only makes
    // them (a missing file is reported here, on the main thread, as for the
    // others). Where no thread can be started they are made here in turn.
    constexpr int kFirstElsewhere = 4;
    using LaterSets = std::array<std::unique_ptr<OClip>, 7 - kFirstElsewhere>;
    auto makeLaterSets = [] {
        LaterSets sets;
        for (int set = kFirstElsewhere; set < 7; ++set) sets[set - kFirstElsewhere] = MakeSpriteSet(kSpriteFiles[set]);
        return sets;
    };
    std::future<LaterSets> elsewhere;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    try {
        elsewhere = std::async(std::launch::async, makeLaterSets);
    } catch (const std::system_error&) {
        // No thread to be had: the sets are made below, in turn.
    }
#endif
    for (int set = 0; set < kFirstElsewhere; ++set) spriteSets_[set] = BuildSpriteSet(kSpriteFiles[set]);
    LaterSets made = elsewhere.valid() ? elsewhere.get() : makeLaterSets();
    for (int set = kFirstElsewhere; set < 7; ++set)
        spriteSets_[set] = CheckedSpriteSet(std::move(made[set - kFirstElsewhere]));

    gameSounds_.EnableDirectSoundLater();
    for (const GameSoundFile& sound : kGameSounds) gameSounds_.LoadWave(sound.id, sound.file);

    levelIndicator_ = AddIndicator(kLevelIndicatorClip, kLevelX, kLevelY);
    dangerIndicator_ = AddIndicator(kDangerIndicatorClip, kDangerX, kDangerY);
    for (int colour = 0; colour < 6; ++colour) {
        OClip* socket =
            AddIndicator(kLegendSocketClip, kLegendX + (colour % 3) * kLegendColumnStep - kLegendSocketSide / 2,
                         kLegendY + (colour / 3) * kLegendRowStep - kLegendSocketSide / 2);
        if (!socket) break;
        socket->SetFrame(colour);
        socket->visible = false;
        legendSockets_[colour] = socket;
    }
    waveUnit_ = AddIndicator(kWaveUnitClip, kWaveUnitX, kWaveUnitY);
    atomsDisplay_ = std::make_unique<AClipNum>(this, kDigitsFile, 0, 3, kAtomsX, kDisplaysY, kDigitGap, kDisplayDepth);
    attemptsDisplay_ =
        std::make_unique<AClipNum>(this, kDigitsFile, 0, 2, kAttemptsX, kDisplaysY, kDigitGap, kDisplayDepth);
    atomsShown_ = attemptsShown_ = 0;

    const TextStyle style = TextStyle::Make(kMessageColour, kMessageBackground, kMessageBold, kMessageSize, "Arial");
    auto text = std::make_unique<AClipText>(&style, kMessageX, kMessageY, kMessageWidth, kMessageHeight);
    text->depth = kMessageDepth;
    text->moving = false;
    text->Clear();
    text->Write("", AClipText::kLeft, 0);
    text->visible = false;
    message_ = AddToScreen(*this, std::move(text));
}

const OClip* CBallField::SpriteSet(int set) const {
    return set >= 0 && set < static_cast<int>(spriteSets_.size()) ? spriteSets_[set].get() : nullptr;
}

int CBallField::GetGameResult() { return field_ ? field_->Global().result : 0; }
