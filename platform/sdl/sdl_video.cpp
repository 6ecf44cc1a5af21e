#include "platform/sdl/sdl_video.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/present_convert.h"
#include "platform/sdl/atom_icon.h"
#include "platform/sdl/sdl_backends.h"
#include "platform/text_codec.h"
#include "platform/web_address.h"

namespace plat {

namespace {

constexpr int kIconSize = 32;

// SDL's video drivers that show nothing on any screen. SDL falls back to them
// when no display can be reached, and the game would then run unseen for
// ever; they are used only when the user names one in SDL_VIDEODRIVER.
constexpr std::string_view kNoDisplayDrivers[] = {"offscreen", "dummy", "evdev"};

// The drivers built into SDL that reach a real display, in SDL's order of
// preference, separated by commas; empty when there is none.
std::string DisplayDrivers() {
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        bool shows = true;
        for (const std::string_view none : kNoDisplayDrivers) shows = shows && name != none;
        if (!shows) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    return drivers;
}

void SetAtomIcon(SDL_Window* window) {
    std::vector<std::uint32_t> pixels = MakeAtomIcon(kIconSize);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<Video> MakeSdlVideo() { return std::make_unique<SdlVideo>(); }

SdlVideo::~SdlVideo() {
    DestroyWindow();
    if (logicalSurface_) SDL_FreeSurface(logicalSurface_);
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

bool SdlVideo::StartVideo() {
    if (videoStarted_) return true;
    // The window never captures the mouse: it sees the pointer only while the
    // pointer is over it, and coordinates stay inside the client area.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // Closing the one window arrives as a single SDL_QUIT, the same event a
    // SIGTERM gives.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1");
    // Only drivers that show the window: without a display, starting fails
    // and the game ends with its message. SDL_VIDEODRIVER, when the user set
    // it, still wins over this hint.
    const std::string drivers = DisplayDrivers();
    if (drivers.empty() && !SDL_getenv("SDL_VIDEODRIVER")) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    // The window surface goes to the screen the plain way (on X11 through
    // shared memory). Left to itself SDL first makes an OpenGL context to
    // decide, and with a software OpenGL that probe and the texture it then
    // presents through cost 90 MB, five threads, tens of milliseconds at
    // start and 30 times the time per present (platform/README.md has the
    // figures). SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return videoStarted_;
}

bool SdlVideo::CreateWindow(const WindowDesc& desc) {
    if (window_ || !StartVideo()) return false;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (desc.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (mode_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    logicalWidth_ = desc.width;
    logicalHeight_ = desc.height;
    ViewTransform scaled;
    scaled.num = ScaleThousandths(mode_.scale);
    window_ = SDL_CreateWindow(Latin1ToUtf8(desc.title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               scaled.Edge(desc.width), scaled.Edge(desc.height), flags);
    if (!window_) return false;
    SetAtomIcon(window_);
    // Until the first present the window shows its background colour, and
    // black around the game's area.
    if (SDL_Surface* surface = Surface()) {
        const int c = desc.backgroundColour;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
        LayOut(surface);
    }
    SDL_StartTextInput();
    return true;
}

void SdlVideo::DestroyWindow() {
    if (!window_) return;
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    surface_ = nullptr;
    pending_.clear();
}

void SdlVideo::ShowWindow() {
    if (window_) SDL_ShowWindow(window_);
}

// Size and place are the game's; a window is made that many times larger,
// at the place scaled the same way. In fullscreen only the game's size
// changes the picture (centred anew); the place waits for the window.
void SdlVideo::MoveWindow(int x, int y, int width, int height) {
    if (!window_) return;
    logicalX_ = x;
    logicalY_ = y;
    if (width > 0 && height > 0 && (width != logicalWidth_ || height != logicalHeight_)) {
        logicalWidth_ = width;
        logicalHeight_ = height;
        surface_ = nullptr;
    }
    if (!mode_.fullscreen) PlaceWindow();
    SDL_ShowWindow(window_);
}

void SdlVideo::PlaceWindow() {
    ViewTransform scaled;
    scaled.num = ScaleThousandths(mode_.scale);
    const int width = scaled.Edge(logicalWidth_), height = scaled.Edge(logicalHeight_);
    int oldWidth = 0, oldHeight = 0;
    SDL_GetWindowSize(window_, &oldWidth, &oldHeight);
    if (width != oldWidth || height != oldHeight) {
        SDL_SetWindowSize(window_, width, height);
        surface_ = nullptr;
    }
    SDL_SetWindowPosition(window_, scaled.Edge(logicalX_), scaled.Edge(logicalY_));
}

bool SdlVideo::SetViewMode(const ViewMode& mode) {
    const bool switched = mode.fullscreen != mode_.fullscreen;
    mode_ = mode;
    if (!window_) return true;
    // Desktop fullscreen: the window covers the display that holds it, at
    // the display's own resolution; nothing else on the screen changes.
    if (switched) SDL_SetWindowFullscreen(window_, mode.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!mode.fullscreen) PlaceWindow();
    surface_ = nullptr;
    pending_.push_back({EventType::Paint});
    return true;
}

int SdlVideo::ActiveThousandths(int windowWidth, int windowHeight) const {
    const int wanted = ScaleThousandths(mode_.scale);
    if (!mode_.fullscreen) return wanted;
    return std::min(wanted, FitThousandths(windowWidth, windowHeight, logicalWidth_, logicalHeight_));
}

// The borders are blacked here, once per new surface, and reach the screen
// with the next present.
void SdlVideo::LayOut(SDL_Surface* surface) {
    view_ =
        CentredView(ActiveThousandths(surface->w, surface->h), logicalWidth_, logicalHeight_, surface->w, surface->h);
    const PixelRect game = view_.ToWindow({0, 0, logicalWidth_, logicalHeight_});
    borders_.clear();
    auto border = [&](int left, int top, int right, int bottom) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, surface->w);
        bottom = std::min(bottom, surface->h);
        if (left < right && top < bottom) borders_.push_back({left, top, right - left, bottom - top});
    };
    border(0, 0, surface->w, game.top);
    border(0, game.bottom, surface->w, surface->h);
    border(0, game.top, game.left, game.bottom);
    border(game.right, game.top, surface->w, game.bottom);
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    for (const SDL_Rect& rect : borders_) SDL_FillRect(surface, &rect, black);
}

void SdlVideo::Minimize(bool restore) {
    if (!window_) return;
    if (restore)
        SDL_RestoreWindow(window_);
    else
        SDL_MinimizeWindow(window_);
}

// In game units: the display's pixels divided by the window's scale, so
// that a window the game centres on it is centred.
void SdlVideo::GetDesktopSize(int& width, int& height) {
    GetDisplaySize(false, width, height);
    const int num = ScaleThousandths(mode_.scale);
    width = static_cast<int>(static_cast<long long>(width) * kScaleDenominator / num);
    height = static_cast<int>(static_cast<long long>(height) * kScaleDenominator / num);
}

void SdlVideo::GetDisplaySize(bool usableOnly, int& width, int& height) {
    width = height = 0;
    if (!StartVideo()) return;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (display < 0) display = 0;
    SDL_Rect bounds;
    if (usableOnly && SDL_GetDisplayUsableBounds(display, &bounds) == 0) {
        width = bounds.w;
        height = bounds.h;
        return;
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return;
    width = mode.w;
    height = mode.h;
}

void SdlVideo::GetClientSize(int& width, int& height) {
    width = height = 0;
    if (!window_) return;
    width = logicalWidth_;
    height = logicalHeight_;
}

bool SdlVideo::IsForeground() { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

SDL_Surface* SdlVideo::Surface() {
    if (!surface_ && window_) {
        surface_ = SDL_GetWindowSurface(window_);
        if (surface_) LayOut(surface_);
    }
    return surface_;
}

void SdlVideo::Present(const PixelImage& image, int x, int y, const PixelRect& part) {
    PresentParts(image, x, y, &part, 1);
}

void SdlVideo::PresentParts(const PixelImage& image, int x, int y, const PixelRect* parts, std::size_t count) {
    if (PresentOnce(image, x, y, parts, count)) return;
    // The window may have changed size since the surface was fetched: take
    // the new surface and draw once more.
    surface_ = nullptr;
    PresentOnce(image, x, y, parts, count);
}

bool SdlVideo::PresentOnce(const PixelImage& image, int x, int y, const PixelRect* parts, std::size_t count) {
    SDL_Surface* surface = Surface();
    if (!surface || !image.bits) return true;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    updated_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const PixelRect done = ConvertPart(surface, image, x, y, parts[i]);
        if (done.left < done.right)
            updated_.push_back({done.left, done.top, done.right - done.left, done.bottom - done.top});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    updated_.insert(updated_.end(), borders_.begin(), borders_.end());
    borders_.clear();
    if (updated_.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window_, updated_.data(), static_cast<int>(updated_.size())) == 0;
}

PixelRect SdlVideo::ConvertPart(SDL_Surface* surface, const PixelImage& image, int x, int y, const PixelRect& part) {
    if (view_.num != kScaleDenominator || view_.offsetX != 0 || view_.offsetY != 0)
        return ScalePart(surface, image, x, y, part);
    if (surface->format->format == SDL_PIXELFORMAT_RGB888)
        return ConvertToXrgb(image, part, x, y,
                             {static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch});
    // Any other surface format: convert to XRGB beside it, then let SDL
    // bring the rectangle into the surface's own format.
    scratch_.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
    const int scratchPitch = surface->w * 4;
    const PixelRect done = ConvertToXrgb(image, part, x, y, {scratch_.data(), surface->w, surface->h, scratchPitch});
    if (done.left < done.right) {
        auto* dst = static_cast<std::uint8_t*>(surface->pixels) + done.top * surface->pitch +
                    done.left * surface->format->BytesPerPixel;
        SDL_ConvertPixels(done.right - done.left, done.bottom - done.top, SDL_PIXELFORMAT_RGB888,
                          scratch_.data() + done.top * scratchPitch + done.left * 4, scratchPitch,
                          surface->format->format, dst, surface->pitch);
    }
    return done;
}

// Whole factors write each pixel as a block straight into the window
// surface. Other factors (and surfaces of other formats) go through an XRGB
// frame of the game's size, which SDL stretches into the window: smoothed,
// with one pixel around the rectangle taken along so that its edges blend
// with their neighbours as in a picture scaled whole.
PixelRect SdlVideo::ScalePart(SDL_Surface* surface, const PixelImage& image, int x, int y, const PixelRect& part) {
    const PixelRect inGame{std::max(part.left, -x), std::max(part.top, -y), std::min(part.right, logicalWidth_ - x),
                           std::min(part.bottom, logicalHeight_ - y)};
    const bool xrgb = surface->format->format == SDL_PIXELFORMAT_RGB888;
    if (view_.Whole() && xrgb)
        return ConvertToXrgbWhole(
            image, inGame, x, y, view_.WholeFactor(), view_.offsetX, view_.offsetY,
            {static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch});

    if (!logicalSurface_ || logicalSurface_->w != logicalWidth_ || logicalSurface_->h != logicalHeight_) {
        if (logicalSurface_) SDL_FreeSurface(logicalSurface_);
        logical_.assign(static_cast<std::size_t>(logicalWidth_) * logicalHeight_ * 4, 0);
        logicalSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(logical_.data(), logicalWidth_, logicalHeight_, 32,
                                                             logicalWidth_ * 4, SDL_PIXELFORMAT_RGB888);
        if (!logicalSurface_) return {};
    }
    const PixelRect done =
        ConvertToXrgb(image, inGame, x, y, {logical_.data(), logicalWidth_, logicalHeight_, logicalWidth_ * 4});
    if (done.left >= done.right) return {};
    PixelRect from = done;
    if (!view_.Whole())
        from = {std::max(done.left - 1, 0), std::max(done.top - 1, 0), std::min(done.right + 1, logicalWidth_),
                std::min(done.bottom + 1, logicalHeight_)};
    const PixelRect to = view_.ToWindow(from);
    SDL_Rect source{from.left, from.top, from.right - from.left, from.bottom - from.top};
    SDL_Rect target{to.left, to.top, to.right - to.left, to.bottom - to.top};
    const bool inside = to.left >= 0 && to.top >= 0 && to.right <= surface->w && to.bottom <= surface->h;
    // Both stretchers scale the rectangle as a whole; SDL's linear one takes
    // only rectangles inside both surfaces of one format, and the plain
    // (nearest) one clips.
    if (!(view_.Whole() || !xrgb || !inside) &&
        SDL_SoftStretchLinear(logicalSurface_, &source, surface, &target) == 0) {
        return to;
    }
    SDL_BlitScaled(logicalSurface_, &source, surface, &target);
    return {std::max(to.left, 0), std::max(to.top, 0), std::min(to.right, surface->w), std::min(to.bottom, surface->h)};
}

void SdlVideo::ShowCursor(bool show) {
    if (videoStarted_) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlVideo::GetCursorPos(int& x, int& y) {
    x = y = 0;
    if (!videoStarted_) return;
    int windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&x, &y);
    if (window_) SDL_GetWindowPosition(window_, &windowX, &windowY);
    Surface();  // the view of the window's present size
    x = view_.GameX(x - windowX);
    y = view_.GameY(y - windowY);
}

void SdlVideo::ShowMessageBox(const std::string& caption, const std::string& text) {
    const std::string utf8Caption = Latin1ToUtf8(caption), utf8Text = Latin1ToUtf8(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Caption.c_str(), utf8Text.c_str(), nullptr) == 0)
        return;
    if (utf8Caption.empty())
        std::fprintf(stderr, "%s\n", utf8Text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
}

void SdlVideo::OpenWebAddress(const std::string& address) {
    if (IsWebAddress(address)) SDL_OpenURL(address.c_str());
}

std::string SdlVideo::ClipboardText() {
    if (!videoStarted_) return {};
    char* utf8 = SDL_GetClipboardText();
    if (!utf8) return {};
    std::string text = Utf8ToLatin1(utf8);
    SDL_free(utf8);
    return text;
}

}  // namespace plat
