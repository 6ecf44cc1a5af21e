#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "platform/sdl/font_lookup.h"
#include "platform/sdl/sdl_backends.h"

// Text through SDL_ttf. Face names are resolved with fontconfig; the open
// fonts are kept, one per face, pixel height and style, because the game
// draws the same few styles over and over. The TTF size is the pixel height:
// SDL_ttf's default 72 dots per inch makes one point one pixel, so the em is
// pixelHeight pixels tall, as a negative font height asks of GDI.

namespace plat {

namespace {

// Sizes beyond this are no text anyone reads; they only cost memory.
constexpr int kMaxPixelHeight = 1024;
// Fonts kept open before the cache starts over.
constexpr std::size_t kMaxOpenFonts = 64;

class SdlText : public TextRasterizer {
public:
    SdlText() = default;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;
    ~SdlText() override {
        CloseFonts();
        if (ttfStarted_) TTF_Quit();
    }

    bool Measure(const FontRequest& request, std::string_view text, int& width, int& height) override {
        TTF_Font* font = Font(request);
        if (!font) return false;
        const std::string latin1 = CString(text);
        int w = 0, h = 0;
        if (!latin1.empty() && TTF_SizeText(font, latin1.c_str(), &w, &h) != 0) return false;
        width = w;
        height = TTF_FontHeight(font);
        return true;
    }

    bool Render(const FontRequest& request, std::string_view text, TextImage& out) override {
        TTF_Font* font = Font(request);
        int width = 0, height = 0;
        if (!font || !Measure(request, text, width, height)) return false;
        out.width = width;
        out.height = height;
        out.coverage.assign(static_cast<std::size_t>(width) * height, 0);
        const std::string latin1 = CString(text);
        if (latin1.empty() || width == 0) return true;
        // Blended rendering: white glyphs whose alpha is the antialiased coverage.
        SDL_Surface* glyphs = TTF_RenderText_Blended(font, latin1.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) return false;
        SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? glyphs
                                : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            const int w = std::min(width, argb->w), h = std::min(height, argb->h);
            for (int y = 0; y < h; ++y) {
                const auto* row = reinterpret_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
                for (int x = 0; x < w; ++x) {
                    std::uint32_t pixel;
                    std::memcpy(&pixel, row + x * 4, 4);
                    out.coverage[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(pixel >> 24);
                }
            }
            if (argb != glyphs) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(glyphs);
        return argb != nullptr;
    }

private:
    using FaceKey = std::tuple<std::string, bool, bool>;             // face, bold, italic
    using FontKey = std::tuple<std::string, int, bool, bool, bool>;  // + pixel height, underline

    // SDL_ttf reads C strings: the text up to its first zero character.
    static std::string CString(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

    TTF_Font* Font(const FontRequest& request) {
        const int pixels = std::clamp(request.pixelHeight, 1, kMaxPixelHeight);
        const FontKey key{request.face, pixels, request.bold, request.italic, request.underline};
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        if (!ttfStarted_) {
            if (TTF_Init() != 0) return nullptr;
            ttfStarted_ = true;
        }
        const FontFile* file = Resolve(request.face, request.bold, request.italic);
        if (!file) return nullptr;
        TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), pixels, file->index);
        if (!font) return nullptr;
        TTF_SetFontStyle(font, (file->syntheticBold ? TTF_STYLE_BOLD : 0) |
                                   (file->syntheticItalic ? TTF_STYLE_ITALIC : 0) |
                                   (request.underline ? TTF_STYLE_UNDERLINE : 0));
        if (fonts_.size() >= kMaxOpenFonts) CloseFonts();
        fonts_.emplace(key, font);
        return font;
    }

    const FontFile* Resolve(const std::string& face, bool bold, bool italic) {
        const FaceKey key{face, bold, italic};
        if (auto it = faces_.find(key); it != faces_.end()) return &it->second;
        FontFile file;
        if (!FindFontFile(face, bold, italic, file)) return nullptr;
        return &faces_.emplace(key, std::move(file)).first->second;
    }

    void CloseFonts() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
        fonts_.clear();
    }

    bool ttfStarted_ = false;
    std::map<FaceKey, FontFile> faces_;
    std::map<FontKey, TTF_Font*> fonts_;
};

}  // namespace

std::unique_ptr<TextRasterizer> MakeSdlText() { return std::make_unique<SdlText>(); }

}  // namespace plat
