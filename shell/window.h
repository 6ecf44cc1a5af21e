#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "platform/events.h"

// The native window: creates it through the platform, runs the message and
// frame loop, and turns platform events into calls of overridable handlers.
class OWindow {
public:
    int clientWidth = 0;  // read after creation and on every resize
    int clientHeight = 0;
    int x = 0;  // desktop position as last set by MoveTo
    int y = 0;
    std::string title;
    int backgroundColour = 0xFFFFFF;  // shown until the first picture arrives
    bool noCaption = false;
    bool fixedSize = false;
    int frameInterval = 100;  // least milliseconds between two ticks
    int showCommand = 0;
    std::uint32_t lastTickTime = 0;

    OWindow() = default;
    OWindow(const OWindow&) = delete;
    OWindow& operator=(const OWindow&) = delete;
    virtual ~OWindow() = default;

    virtual bool OnCreate() { return false; }
    virtual void OnDestroy() {}
    virtual void OnTick(int /*elapsed*/) {}
    virtual void OnPaint(int /*unused*/) {}
    virtual void OnMouseMove(int /*x*/, int /*y*/) {}
    virtual void OnLButtonDown(int /*x*/, int /*y*/) {}
    virtual void OnRButtonDown(int /*x*/, int /*y*/) {}
    virtual void OnLButtonUp(int /*x*/, int /*y*/) {}
    virtual void OnRButtonUp(int /*x*/, int /*y*/) {}
    virtual void OnKeyDown(int /*key*/, int /*modifiers*/) {}
    virtual void OnKeyUp(int /*key*/, int /*modifiers*/) {}
    virtual void OnChar(int /*character*/, int /*modifiers*/) {}
    virtual void OnSize() {}

    // Creates the window (hidden) and calls OnCreate. A window that cannot be
    // made is a fatal start-up failure; false when OnCreate fails (OnDestroy
    // has then run).
    bool Create(const std::string& windowTitle, int width, int height, int show);
    void Show();
    void SetFrameInterval(int milliseconds) { frameInterval = milliseconds; }
    // The message and frame loop; returns the exit code. The platform drives
    // it one Step at a time: a desktop loop sleeps between steps, a browser
    // runs one step per animation frame (and Run then returns only when the
    // loop has ended, which in a browser page is never).
    int Run();
    // One pass of the loop: every pending event, then a tick when one is due.
    // Returns the milliseconds until the next tick is due, or -1 once the
    // window has been closed (OnDestroy has then run and the native window
    // is gone).
    int Step();
    // Copies the bitmap, or the rectangle `part` of it, to the client area
    // with its top-left corner at (x, y).
    void Present(const OBitmap* bitmap, int atX, int atY, const ORect* part = nullptr);
    // Presents each of `parts`, in order, as one update of the window.
    void PresentParts(const OBitmap* bitmap, int atX, int atY, const std::vector<ORect>& parts);
    void MoveTo(int newX, int newY, int width = 0, int height = 0);
    void GetScreenSize(int& width, int& height);
    void GetCursorPos(int& cursorX, int& cursorY);
    void Minimize(bool restore);
    // Asks the window to close; the loop ends after the current event.
    void Close();
    // Whether Close was asked for since the loop started.
    bool CloseRequested() const { return quit_; }
    // At most `max` characters of clipboard text.
    std::string PasteText(int max);

private:
    void Dispatch(const plat::Event& event);
    bool quit_ = false;
    bool presented_ = false;  // the window changed since the last tick's report
};
