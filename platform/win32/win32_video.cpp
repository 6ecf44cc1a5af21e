/*
 * Keeps at most one game window and copies the game's images into it. CreateWindow takes the
 * window class, the window and a raised timer resolution in that order; DestroyWindow gives them
 * back, and the destructor calls it too. window_ is the shared state: while it is null, the
 * methods that act on the window do nothing, and the queries about it answer zero or false. The
 * desktop size, clock, message box, web address and clipboard work without a window. Text arrives
 * as Latin-1 and is widened for the Windows calls.
 */
#include "platform/win32/win32_video.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_codec.h"
#include "platform/web_address.h"
#include "platform/win32/win32_backends.h"
#include "platform/win32/win32_resources.h"

namespace plat {

namespace {

constexpr wchar_t kClassName[] = L"OMainWindow";

HINSTANCE Module() { return GetModuleHandleW(nullptr); }

// 0xRRGGBB as GDI's 0x00BBGGRR.
COLORREF ColourRef(int rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

std::unique_ptr<Video> MakeWin32Video() { return std::make_unique<Win32Video>(); }

Win32Video::~Win32Video() {
    DestroyWindow();
    // Still needed after DestroyWindow: when the class was registered but the window could not be
    // made, window_ is null and DestroyWindow returns before its own cleanup.
    if (classRegistered_) UnregisterClassW(kClassName, Module());
}

bool Win32Video::CreateWindow(const WindowDesc& desc) {
    if (window_) return false;
    // The registration outlives a failed CreateWindowExW, so a second attempt skips this block;
    // registering the same class name twice would fail.
    if (!classRegistered_) {
        brush_ = CreateSolidBrush(ColourRef(desc.backgroundColour));
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = Module();
        windowClass.hIcon = LoadIconW(Module(), MAKEINTRESOURCEW(kIconLarge));
        windowClass.hIconSm = LoadIconW(Module(), MAKEINTRESOURCEW(kIconSmall));
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = brush_;
        windowClass.lpszClassName = kClassName;
        if (!RegisterClassExW(&windowClass)) return false;
        classRegistered_ = true;
    }
    DWORD style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    int width = desc.width, height = desc.height;
    // desc gives the size of the drawing area. With a caption the outer size has to be larger, and
    // the adjusted rectangle can start at negative coordinates, hence the subtraction: left -3 and
    // right 643 make 646 for a client width of 640.
    if (!desc.borderless) {
        style |= WS_CAPTION;
        RECT frame{0, 0, width, height};
        AdjustWindowRectEx(&frame, style, FALSE, 0);
        width = frame.right - frame.left;
        height = frame.bottom - frame.top;
    }
    window_ = CreateWindowExW(0, kClassName, WideFromLatin1(desc.title).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                              width, height, nullptr, nullptr, Module(), nullptr);
    if (!window_) return false;
    // CreateWindowExW already sends messages such as WM_CREATE before it returns, so the window
    // procedure meets those while GWLP_USERDATA is still 0.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // A failure here does not fail the window: timerPeriod_ stays 0 and DestroyWindow then skips
    // timeEndPeriod, which must be called once for each successful timeBeginPeriod, with the same
    // value.
    TIMECAPS caps{};
    if (timeGetDevCaps(&caps, sizeof caps) == MMSYSERR_NOERROR && timeBeginPeriod(caps.wPeriodMin) == TIMERR_NOERROR)
        timerPeriod_ = caps.wPeriodMin;
    return true;
}

void Win32Video::DestroyWindow() {
    if (!window_) return;
    // ::DestroyWindow sends messages to the window procedure before it returns. Both links,
    // window_ and the pointer stored in the window, are cut first, so nothing handled meanwhile
    // finds a half-destroyed window through them.
    HWND window = window_;
    window_ = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    ::DestroyWindow(window);
    // The quit message the destroyed window would have left is of no use:
    // the loop that reads events has ended.
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    pending_.clear();
    if (timerPeriod_) timeEndPeriod(timerPeriod_);
    timerPeriod_ = 0;
    // Only now, because Windows refuses to unregister a class while a window of it exists.
    // Clearing the flag makes the next CreateWindow register the class afresh, with the background
    // colour of its own description.
    if (classRegistered_) {
        UnregisterClassW(kClassName, Module());
        classRegistered_ = false;
    }
    if (brush_) DeleteObject(brush_);
    brush_ = nullptr;
}

void Win32Video::ShowWindow() {
    if (!window_) return;
    ::ShowWindow(window_, SW_SHOWNORMAL);
    // Sends the first paint message directly instead of leaving it until the message queue is
    // empty.
    UpdateWindow(window_);
}

void Win32Video::MoveWindow(int x, int y, int width, int height) {
    if (!window_) return;
    RECT bounds{};
    GetWindowRect(window_, &bounds);
    // One size that is not positive is enough to keep both current ones: a call with width 0 and
    // height 300 only moves the window. The sizes are outer ones, frame included.
    if (width <= 0 || height <= 0) {
        width = bounds.right - bounds.left;
        height = bounds.bottom - bounds.top;
    }
    SetWindowPos(window_, HWND_NOTOPMOST, x, y, width, height, SWP_SHOWWINDOW);
}

void Win32Video::Minimize(bool restore) {
    if (window_) ::ShowWindow(window_, restore ? SW_RESTORE : SW_MINIMIZE);
}

void Win32Video::GetDesktopSize(int& width, int& height) {
    HDC screen = GetDC(nullptr);
    width = screen ? GetDeviceCaps(screen, HORZRES) : 0;
    height = screen ? GetDeviceCaps(screen, VERTRES) : 0;
    if (screen) ReleaseDC(nullptr, screen);
}

void Win32Video::GetClientSize(int& width, int& height) {
    RECT client{};
    if (window_) GetClientRect(window_, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
}

bool Win32Video::IsForeground() { return window_ && GetForegroundWindow() == window_; }

// x and y say where the image's own top left corner lies in the client area, not where the part
// goes: a part starting at left 40, drawn with x 10, appears at 50. Parts reaching outside the
// image are cut, and an empty remainder draws nothing. With an image 480 rows high and a part from
// top 100 to bottom 150, the copy starts at source row 480 - 150 = 330, counted from the bottom.
void Win32Video::Present(const PixelImage& image, int x, int y, const PixelRect& part) {
    if (!window_ || !image.bits || image.width <= 0 || image.height <= 0) return;
    // The part, clipped to the image; the device clips to the window.
    const int left = std::max(part.left, 0), top = std::max(part.top, 0);
    const int right = std::min(part.right, image.width), bottom = std::min(part.bottom, image.height);
    if (left >= right || top >= bottom) return;
    // Rows of a device-independent bitmap are padded to 32-bit words; the
    // image's stride says how many pixels wide a row is stored.
    if (image.stride < image.width * 3 || image.stride % 4 != 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = image.height;  // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HDC device = GetDC(window_);
    if (!device) return;
    // The source's y counts from the bottom row of a bottom-up bitmap.
    SetDIBitsToDevice(device, x + left, y + top, static_cast<DWORD>(right - left), static_cast<DWORD>(bottom - top),
                      left, image.height - bottom, 0, static_cast<UINT>(image.height), image.bits, &info,
                      DIB_RGB_COLORS);
    ReleaseDC(window_, device);
}

// Windows keeps a counter here, not a flag: the cursor shows while the count is 0 or more, so two
// hiding calls need two showing calls to undo them.
void Win32Video::ShowCursor(bool show) { ::ShowCursor(show ? TRUE : FALSE); }

void Win32Video::GetCursorPos(int& x, int& y) {
    POINT point{};
    ::GetCursorPos(&point);
    // Client coordinates turn negative when the cursor is left of or above the client area.
    // Without a window the screen position is returned as it is.
    if (window_) ScreenToClient(window_, &point);
    x = point.x;
    y = point.y;
}

// Wraps to 0 after 2^32 ms, about 49.7 days. Compare times by unsigned subtraction, which survives
// the wrap: 5 - 0xFFFFFFFB is 10.
std::uint32_t Win32Video::NowMs() { return timeGetTime(); }

void Win32Video::ShowMessageBox(const std::string& caption, const std::string& text) {
    // MessageBoxW returns 0 only when it could not show the box; otherwise the call blocks until
    // the player closes it.
    if (MessageBoxW(nullptr, WideFromLatin1(text).c_str(), WideFromLatin1(caption).c_str(), MB_OK) != 0) return;
    // No desktop to show it on: standard error still says it.
    const std::string utf8Caption = Latin1ToUtf8(caption), utf8Text = Latin1ToUtf8(text);
    if (utf8Caption.empty())
        std::fprintf(stderr, "%s\n", utf8Text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
}

void Win32Video::OpenWebAddress(const std::string& address) {
    // Only plain http and https addresses, which hold nothing but printable
    // ASCII (so the Latin-1 widening is exact): the shell is asked to open a
    // web page and nothing else.
    if (!IsWebAddress(address)) return;
    ShellExecuteW(nullptr, L"open", WideFromLatin1(address).c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

// Returns an empty string when the clipboard cannot be opened, for instance while another program
// holds it, or when it has no text. Characters above 0xFF are dropped by Latin1FromWide.
std::string Win32Video::ClipboardText() {
    if (!OpenClipboard(window_)) return {};
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            // GlobalSize counts bytes, so a block of 12 bytes allows at most 6 characters; the
            // bound holds even if the terminating zero is absent. The block belongs to the
            // clipboard and is unlocked, never freed.
            text = Latin1FromWide(wide, GlobalSize(data) / sizeof(wchar_t));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace plat
