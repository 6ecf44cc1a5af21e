#pragma once
#include "platform/win32/win32_system.h"

#include <deque>

#include "platform/video.h"

// The Win32 window behind plat::Video.
//
// Window    class "OMainWindow" with the program's icons 101 (large) and 102
//           (small) from its resources; borderless (popup, system menu,
//           minimise and maximise boxes), so client and window size agree.
// Present   SetDIBitsToDevice straight from the game's image: a 24-bit
//           bottom-up BGR image with rows padded to 32-bit words already is
//           a device-independent bitmap, so nothing is converted.
// Input     the window procedure turns messages into plat::Event records
//           (win32_input.cpp) that wait in a small queue; waiting is
//           MsgWaitForMultipleObjectsEx, never a busy loop.
// Clock     timeGetTime, its resolution raised to the timer's minimum while
//           the window exists.

namespace plat {

class Win32Video : public Video {
public:
    Win32Video() = default;
    Win32Video(const Win32Video&) = delete;
    Win32Video& operator=(const Win32Video&) = delete;
    ~Win32Video() override;

    bool CreateWindow(const WindowDesc& desc) override;
    void DestroyWindow() override;
    void ShowWindow() override;
    void MoveWindow(int x, int y, int width, int height) override;
    void Minimize(bool restore) override;
    void GetDesktopSize(int& width, int& height) override;
    void GetClientSize(int& width, int& height) override;
    bool IsForeground() override;
    void Present(const PixelImage& image, int x, int y, const PixelRect& part) override;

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
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Appends the game's events for one message; false when the message
    // goes to the default processing.
    bool Translate(UINT message, WPARAM wParam, LPARAM lParam);
    void Push(EventType type, int key = 0, int x = 0, int y = 0) { pending_.push_back({type, key, x, y}); }

    HWND window_ = nullptr;
    HBRUSH brush_ = nullptr;
    bool classRegistered_ = false;
    UINT timerPeriod_ = 0;  // raised timer resolution, 0 when none
    std::deque<Event> pending_;
};

}  // namespace plat
