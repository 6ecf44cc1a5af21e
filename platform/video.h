#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/events.h"

// The window, its input, the clock and the few desktop services the game
// uses. One object per backend; the shell holds the current one.

namespace plat {

struct WindowDesc {
    std::string title;
    int width = 800;
    int height = 600;
    bool borderless = true;
    int backgroundColour = 0xFFFFFF;  // 0xRRGGBB, shown before the first present
};

// A rectangle of an image to copy to the window: left, top, right, bottom in
// image coordinates, right and bottom exclusive.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A 24-bit image as the game keeps it: blue, green, red bytes per pixel, rows
// stored bottom-up (image row y is memory row height - 1 - y), stride bytes
// per memory row.
struct PixelImage {
    const std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// How the window shows the game's client area. The game keeps drawing and
// reading the pointer in its own coordinates (800 x 600, the intro's
// 400 x 400); a backend that can, draws them `scale` times larger into a
// window of that size, or, in fullscreen, into a window covering the display
// that holds it, at `scale` or the largest factor that fits if that is
// smaller, centred between black borders. Pointer positions, the desktop
// size and window positions are given back in the game's units.
struct ViewMode {
    bool fullscreen = false;
    double scale = 1;
};

class Video {
public:
    virtual ~Video() = default;

    // --- Window ---------------------------------------------------------
    // Creates the one window, hidden. False when no window can be made.
    virtual bool CreateWindow(const WindowDesc& desc) = 0;
    virtual void DestroyWindow() = 0;
    virtual void ShowWindow() = 0;
    // Places the window's top-left corner at desktop (x, y) and sizes its
    // client area to width x height, then shows it.
    virtual void MoveWindow(int x, int y, int width, int height) = 0;
    virtual void Minimize(bool restore) = 0;
    virtual void GetDesktopSize(int& width, int& height) = 0;
    virtual void GetClientSize(int& width, int& height) = 0;
    // The size of the display that holds the window (the first display
    // before there is one), in its own pixels: the whole display, or with
    // `usableOnly` the part that panels and docks leave free.
    virtual void GetDisplaySize(bool usableOnly, int& width, int& height) {
        (void)usableOnly;
        GetDesktopSize(width, height);
    }
    // Switches between window and fullscreen and sets the scale (ViewMode).
    // False where the platform decides how the window is shown (a browser
    // page scales its canvas itself), and then nothing changes. After a
    // change the backend asks for a Paint.
    virtual bool SetViewMode(const ViewMode& /*mode*/) { return false; }
    // True when the window has the keyboard focus.
    virtual bool IsForeground() = 0;
    // Copies only `part` of `image` to the client area, its top-left corner
    // landing at (x + part.left, y + part.top). Parts outside either the image
    // or the window are clipped.
    virtual void Present(const PixelImage& image, int x, int y, const PixelRect& part) = 0;
    // Copies several parts of one image as one update of the window, where
    // the backend can (one round trip to the display instead of one per
    // part). Without its own version: one Present per part, in order.
    virtual void PresentParts(const PixelImage& image, int x, int y, const PixelRect* parts, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) Present(image, x, y, parts[i]);
    }

    // --- Cursor ---------------------------------------------------------
    virtual void ShowCursor(bool show) = 0;
    // Pointer position in client coordinates (may lie outside the window).
    virtual void GetCursorPos(int& x, int& y) = 0;

    // --- Input and clock -------------------------------------------------
    // Takes the next pending event without waiting.
    virtual bool PollEvent(Event& event) = 0;
    // Sleeps until an event is pending or timeoutMs has passed; does not take
    // the event. Returns at once when one is already pending.
    virtual void WaitForEvent(int timeoutMs) = 0;
    // Modifier bits (kModShift, kModCtrl, kModAlt) of the live keyboard.
    virtual int Modifiers() = 0;
    // Milliseconds on a monotonic clock; wraps around at 2^32.
    virtual std::uint32_t NowMs() = 0;

    // --- Frame loop -------------------------------------------------------
    // Calls `step` until it returns a negative number. Each step gives back
    // the milliseconds until it next needs to run; the desktop version
    // (video.cpp) waits that long for an event and returns when the loop
    // ends. A browser backend instead hands the step to the page's animation
    // frames and never returns.
    virtual void RunFrameLoop(const std::function<int()>& step);

    // --- Desktop services -----------------------------------------------
    // A modal box with one OK button. Without a display the text goes to
    // standard error so that a failed start is still visible.
    virtual void ShowMessageBox(const std::string& caption, const std::string& text) = 0;
    // Opens an http or https address in the user's browser; other addresses
    // are refused. No shell is involved.
    virtual void OpenWebAddress(const std::string& address) = 0;
    // Clipboard text converted to 8-bit (Latin-1) characters; characters
    // outside that range are dropped. Empty when there is none.
    virtual std::string ClipboardText() = 0;
    // Called after the file `path` has been written: makes it last where
    // files live in memory until they are copied to lasting storage (a
    // browser page). A file on a disk already lasts: nothing to do.
    virtual void PersistFile(const std::string& /*path*/) {}
};

}  // namespace plat
