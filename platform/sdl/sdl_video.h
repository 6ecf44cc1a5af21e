#pragma once
#include <SDL.h>

#include <deque>
#include <vector>

#include "platform/video.h"
#include "platform/view_scale.h"

// The SDL window behind plat::Video. SDL's video subsystem is started when
// the window is created and stopped when this object goes.
//
// Window    borderless, so client position and size are window position and
//           size; created hidden with an icon drawn in code.
// Present   converts only the given rectangles into the window surface and
//           updates only those on screen, all of them in one update (each
//           update waits for the X server).
// Scale     the game's client area (logical size) is drawn `scale` times
//           larger, into a window of that size or a desktop-fullscreen one,
//           centred (view_scale.h); whole factors pixel by pixel, others
//           smoothed. Black borders are drawn once per change of size.
//           Pointer, desktop size and window position are in game units.
// Input     SDL events become plat::Event records (sdl_input.cpp); one SDL
//           event may give several (a key and its character), so translated
//           events wait in a small queue.

namespace plat {

class SdlVideo : public Video {
public:
    SdlVideo() = default;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo() override;

    bool CreateWindow(const WindowDesc& desc) override;
    void DestroyWindow() override;
    void ShowWindow() override;
    void MoveWindow(int x, int y, int width, int height) override;
    void Minimize(bool restore) override;
    void GetDesktopSize(int& width, int& height) override;
    void GetClientSize(int& width, int& height) override;
    void GetDisplaySize(bool usableOnly, int& width, int& height) override;
    bool SetViewMode(const ViewMode& mode) override;
    bool IsForeground() override;
    void Present(const PixelImage& image, int x, int y, const PixelRect& part) override;
    void PresentParts(const PixelImage& image, int x, int y, const PixelRect* parts, std::size_t count) override;

    void ShowCursor(bool show) override;
    void GetCursorPos(int& x, int& y) override;

    bool PollEvent(Event& event) override;
    void WaitForEvent(int timeoutMs) override;
    int Modifiers() override;
    std::uint32_t NowMs() override;

    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    void OpenWebAddress(const std::string& address) override;
    std::string ClipboardText() override;

private:
    bool StartVideo();
    // The factor in use: the mode's, or in fullscreen the fitting one if smaller.
    int ActiveThousandths(int windowWidth, int windowHeight) const;
    // Sizes and places a (not fullscreen) window for the logical size and place.
    void PlaceWindow();
    // Works out view_ for the window's present size and blacks the borders.
    void LayOut(SDL_Surface* surface);
    // Converts one part at a factor other than 1 into the surface.
    PixelRect ScalePart(SDL_Surface* surface, const PixelImage& image, int x, int y, const PixelRect& part);
    // The window surface, fetched again after the window changed size.
    SDL_Surface* Surface();
    // False when the window surface turned out to be stale.
    bool PresentOnce(const PixelImage& image, int x, int y, const PixelRect* parts, std::size_t count);
    // Converts one part into the locked surface; the window rectangle it covers.
    PixelRect ConvertPart(SDL_Surface* surface, const PixelImage& image, int x, int y, const PixelRect& part);
    // Appends the game's events for one SDL event to `pending_`.
    void Translate(const SDL_Event& event);
    void PushChar(int code, int modifiers);

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::deque<Event> pending_;
    std::vector<std::uint8_t> scratch_;  // XRGB pixels for surfaces of another format
    std::vector<SDL_Rect> updated_;      // the window rectangles of one present
    ViewMode mode_;
    int logicalX_ = 0, logicalY_ = 0;           // the window's place, in game units
    int logicalWidth_ = 0, logicalHeight_ = 0;  // the client area in game units
    ViewTransform view_;
    std::vector<SDL_Rect> borders_;          // blacked, not yet shown
    std::vector<std::uint8_t> logical_;      // XRGB frame at the logical size
    SDL_Surface* logicalSurface_ = nullptr;  // over logical_, for SDL's stretching
};

}  // namespace plat
