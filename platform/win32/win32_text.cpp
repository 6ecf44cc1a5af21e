#include "platform/win32/win32_system.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win32/win32_backends.h"

// Text through GDI. A font is asked for by face name with a negative height
// (the em is pixelHeight pixels tall), with greyscale antialiasing; a line is
// drawn white on black into a 32-bit bitmap and one channel is read back as
// the coverage. Fonts are kept once made, because the game draws the same few
// styles over and over.
//
// A face that is not installed (Windows always has "Arial" and "Times New
// Roman"; wine and other systems often do not) is replaced by the first
// installed face of the same metrics, then left to GDI's own choice.

namespace plat {

namespace {

constexpr int kMaxPixelHeight = 1024;
constexpr std::size_t kMaxOpenFonts = 64;

struct Substitute {
    const wchar_t* face;
    const wchar_t* alternatives[3];
};
// Faces with the same advance widths, so the layouts stay as designed.
constexpr Substitute kSubstitutes[] = {
    {L"Arial", {L"Liberation Sans", L"Arimo", nullptr}},
    {L"Times New Roman", {L"Liberation Serif", L"Tinos", nullptr}},
    {L"Courier New", {L"Liberation Mono", L"Cousine", nullptr}},
};

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool IsInstalled(HDC device, const std::wstring& face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(device, &wanted, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

class Win32Text : public TextRasterizer {
public:
    Win32Text() : device_(CreateCompatibleDC(nullptr)) {}
    Win32Text(const Win32Text&) = delete;
    Win32Text& operator=(const Win32Text&) = delete;
    ~Win32Text() override {
        CloseFonts();
        if (device_) DeleteDC(device_);
    }

    bool Measure(const FontRequest& request, std::string_view text, int& width, int& height) override {
        if (!Select(request)) return false;
        const std::wstring wide = WideFromLatin1(UpToZero(text));
        SIZE extent{};
        if (!wide.empty() && !GetTextExtentPoint32W(device_, wide.c_str(), static_cast<int>(wide.size()), &extent))
            return false;
        TEXTMETRICW metrics{};
        if (!GetTextMetricsW(device_, &metrics)) return false;
        width = extent.cx;
        height = metrics.tmHeight;
        return true;
    }

    bool Render(const FontRequest& request, std::string_view text, TextImage& out) override {
        int width = 0, height = 0;
        if (!Measure(request, text, width, height)) return false;
        out.width = width;
        out.height = height;
        out.coverage.assign(static_cast<std::size_t>(width) * height, 0);
        if (width == 0 || height == 0) return true;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(device_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap || !bits) return false;
        HGDIOBJ previous = SelectObject(device_, bitmap);
        std::memset(bits, 0, static_cast<std::size_t>(width) * height * 4);
        SetBkMode(device_, TRANSPARENT);
        SetTextColor(device_, RGB(255, 255, 255));
        SetTextAlign(device_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        const std::wstring wide = WideFromLatin1(UpToZero(text));
        const bool drawn = TextOutW(device_, 0, 0, wide.c_str(), static_cast<int>(wide.size())) != 0;
        GdiFlush();
        if (drawn) {
            const auto* pixels = static_cast<const std::uint8_t*>(bits);
            // White glyphs on black: every channel is the coverage; green
            // is the one greyscale antialiasing never tints.
            for (std::size_t i = 0; i < out.coverage.size(); ++i) out.coverage[i] = pixels[i * 4 + 1];
        }
        SelectObject(device_, previous);
        DeleteObject(bitmap);
        return drawn;
    }

private:
    using FontKey = std::tuple<std::string, int, bool, bool, bool>;  // face, pixels, bold, italic, underline

    // A line ends at its first zero character, as on every backend.
    static std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

    bool Select(const FontRequest& request) {
        if (!device_) return false;
        HFONT font = Font(request);
        return font && SelectObject(device_, font) != nullptr;
    }

    HFONT Font(const FontRequest& request) {
        const int pixels = std::clamp(request.pixelHeight, 1, kMaxPixelHeight);
        const FontKey key{request.face, pixels, request.bold, request.italic, request.underline};
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        const std::wstring face = InstalledFace(request.face);
        HFONT font = CreateFontW(-pixels, 0, 0, 0, request.bold ? FW_BOLD : FW_NORMAL, request.italic,
                                 request.underline, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
        if (!font) return nullptr;
        if (fonts_.size() >= kMaxOpenFonts) CloseFonts();
        fonts_.emplace(key, font);
        return font;
    }

    std::wstring InstalledFace(const std::string& latin1Face) {
        if (auto it = faces_.find(latin1Face); it != faces_.end()) return it->second;
        std::wstring face = WideFromLatin1(latin1Face.substr(0, LF_FACESIZE - 1));
        if (!IsInstalled(device_, face)) {
            for (const Substitute& substitute : kSubstitutes) {
                if (_wcsicmp(substitute.face, face.c_str()) != 0) continue;
                for (const wchar_t* alternative : substitute.alternatives) {
                    if (alternative && IsInstalled(device_, alternative)) {
                        face = alternative;
                        break;
                    }
                }
            }
        }
        faces_.emplace(latin1Face, face);
        return face;
    }

    void CloseFonts() {
        SelectObject(device_, GetStockObject(SYSTEM_FONT));
        for (auto& [key, font] : fonts_) DeleteObject(font);
        fonts_.clear();
    }

    HDC device_ = nullptr;
    std::map<std::string, std::wstring> faces_;
    std::map<FontKey, HFONT> fonts_;
};

}  // namespace

std::unique_ptr<TextRasterizer> MakeWin32Text() { return std::make_unique<Win32Text>(); }

}  // namespace plat
