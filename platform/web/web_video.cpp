#include <emscripten.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/present_convert.h"
#include "platform/text_codec.h"
#include "platform/web/web_backends.h"
#include "platform/web_address.h"

// The game's window is the page's canvas (index.html, shell.js). The page's
// script collects input into a queue of plain records; this side takes them
// one at a time, as the game's loop asks. Pictures reach the canvas as
// R, G, B, A pixels kept here in the canvas's size: a present converts its
// rectangle into them and hands only that rectangle to the canvas.
//
// The browser runs the frame loop: one step per animation frame, never a
// wait. The loop's end (the exit confirmation) and a page being closed or
// reloaded both end with the same last step, which saves the settings.

namespace plat {
namespace {

// --- The page's side (shell.js defines Module.qf) --------------------------

EM_JS(void, JsCreateCanvas, (const char* title, int width, int height, int colour),
      { Module.qf.createCanvas(UTF8ToString(title), width, height, colour); });
EM_JS(void, JsShowCanvas, (), { Module.qf.showCanvas(); });
EM_JS(void, JsResizeCanvas, (int width, int height), { Module.qf.resizeCanvas(width, height); });
EM_JS(void, JsPutPixels, (const std::uint8_t* rgba, int width, int height, int left, int top, int right, int bottom),
      { Module.qf.putPixels(rgba, width, height, left, top, right, bottom); });
EM_JS(void, JsShowCursor, (int show), { Module.qf.showCursor(show); });
EM_JS(int, JsCursorX, (), { return Module.qf.cursorX; });
EM_JS(int, JsCursorY, (), { return Module.qf.cursorY; });
EM_JS(int, JsModifiers, (), { return Module.qf.modifiers; });
EM_JS(int, JsHasFocus, (), { return document.hasFocus() ? 1 : 0; });
// One queued input record as five numbers at `out`; 0 when none is waiting.
EM_JS(int, JsNextEvent, (int* out), {
    var e = Module.qf.events.shift();
    if (!e) return 0;
    for (var i = 0; i < 5; ++i) HEAP32[(out >> 2) + i] = e[i];
    return 1;
});
EM_JS(void, JsMessage, (const char* caption, const char* text),
      { Module.qf.message(UTF8ToString(caption), UTF8ToString(text)); });
EM_JS(void, JsOpenAddress, (const char* address), { Module.qf.openAddress(UTF8ToString(address)); });
// The text of the last paste into the page, Latin-1, at most `max` bytes.
EM_JS(int, JsPastedText, (char* out, int max), { return Module.qf.pastedLatin1(out, max); });
EM_JS(void, JsPersistFile, (const char* path), { Module.qf.persistFile(UTF8ToString(path)); });
EM_JS(void, JsLoopEnded, (), { Module.qf.loopEnded(); });
// The loop's owner, handed back to qf_page_closing when the page goes.
EM_JS(void, JsSetLoopOwner, (void* owner), { Module.qf.loopOwner = owner; });
EM_JS(void, JsQueueQuit, (), { Module.qf.events.unshift([ 0, 0, 0, 0, 0 ]); });
EM_JS(void, JsFrameStats, (double stepMs, int drew), { Module.qf.frameStats(stepMs, drew); });

// Codes of the page's input records (shell.js uses the same numbers).
constexpr int kRecordTypes = 11;
constexpr EventType kRecordType[kRecordTypes] = {
    EventType::Quit,      EventType::Paint,       EventType::Resized,   EventType::KeyDown,
    EventType::KeyUp,     EventType::Char,        EventType::MouseMove, EventType::LButtonDown,
    EventType::LButtonUp, EventType::RButtonDown, EventType::RButtonUp,
};

class WebVideo : public Video {
public:
    WebVideo() = default;
    WebVideo(const WebVideo&) = delete;
    WebVideo& operator=(const WebVideo&) = delete;
    ~WebVideo() override {
        if (step_) JsSetLoopOwner(nullptr);
    }

    bool CreateWindow(const WindowDesc& desc) override {
        if (created_) return false;
        width_ = desc.width;
        height_ = desc.height;
        rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        JsCreateCanvas(Latin1ToUtf8(desc.title).c_str(), width_, height_, desc.backgroundColour);
        created_ = true;
        return true;
    }
    void DestroyWindow() override { created_ = false; }
    void ShowWindow() override {
        if (created_) JsShowCanvas();
    }
    // A page cannot move itself: only the size is taken. The canvas keeps
    // its place and scale in the page (shell.js).
    void MoveWindow(int, int, int width, int height) override {
        if (!created_) return;
        if (width > 0 && height > 0 && (width != width_ || height != height_)) {
            width_ = width;
            height_ = height;
            rgba_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
            JsResizeCanvas(width_, height_);
        }
        JsShowCanvas();
    }
    void Minimize(bool) override {}
    // The page is the desktop: the game's own size, so that the window,
    // centred on it, starts at the page's corner.
    void GetDesktopSize(int& width, int& height) override {
        width = 800;
        height = 600;
    }
    void GetClientSize(int& width, int& height) override {
        width = created_ ? width_ : 0;
        height = created_ ? height_ : 0;
    }
    bool IsForeground() override { return JsHasFocus() != 0; }
    void Present(const PixelImage& image, int x, int y, const PixelRect& part) override {
        if (!created_ || !image.bits) return;
        const PixelRect done = ConvertToRgba(image, part, x, y, {rgba_.data(), width_, height_, width_ * 4});
        ++presents_;
        if (done.left < done.right && done.top < done.bottom)
            JsPutPixels(rgba_.data(), width_, height_, done.left, done.top, done.right, done.bottom);
    }

    void ShowCursor(bool show) override { JsShowCursor(show ? 1 : 0); }
    void GetCursorPos(int& x, int& y) override {
        x = JsCursorX();
        y = JsCursorY();
    }

    bool PollEvent(Event& event) override {
        int record[5];
        while (JsNextEvent(record)) {
            if (record[0] < 0 || record[0] >= kRecordTypes) continue;
            event = {kRecordType[record[0]], record[1], record[2], record[3]};
            modifiers_ = record[4];
            return true;
        }
        return false;
    }
    // The browser wakes the loop at its next animation frame; a page never
    // sleeps in the middle of its script.
    void WaitForEvent(int) override {}
    // The modifiers that came with the event being handled (a page cannot
    // read the live keyboard).
    int Modifiers() override { return modifiers_; }
    std::uint32_t NowMs() override {
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
    }

    void RunFrameLoop(const std::function<int()>& step) override {
        step_ = step;
        JsSetLoopOwner(this);
        emscripten_set_main_loop_arg(&WebVideo::Frame, this, 0, 1);
    }

    // The page is going away (closed, reloaded, navigated from): the loop
    // gets its quit and runs its last step now, while there is still time.
    void PageClosing() {
        if (!step_) return;
        JsQueueQuit();
        Frame(this);
    }

    void ShowMessageBox(const std::string& caption, const std::string& text) override {
        JsMessage(caption.c_str(), text.c_str());
    }
    void OpenWebAddress(const std::string& address) override {
        if (IsWebAddress(address)) JsOpenAddress(address.c_str());
    }
    // The page may not read the clipboard by itself: what the player last
    // pasted into it (Ctrl+V) is the clipboard's text; empty before that.
    std::string ClipboardText() override {
        std::string text(4096, '\0');
        const int length = JsPastedText(text.data(), static_cast<int>(text.size()));
        text.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
        return text;
    }
    void PersistFile(const std::string& path) override { JsPersistFile(path.c_str()); }

private:
    static void Frame(void* self) {
        auto* video = static_cast<WebVideo*>(self);
        if (!video->step_) return;
        const double start = emscripten_get_now();
        const std::uint32_t presentsBefore = video->presents_;
        if (video->step_() < 0) {
            video->step_ = nullptr;
            JsSetLoopOwner(nullptr);
            emscripten_cancel_main_loop();
            JsLoopEnded();
            return;
        }
        // The page keeps the step times of frames that drew something.
        JsFrameStats(emscripten_get_now() - start, video->presents_ != presentsBefore ? 1 : 0);
    }

    bool created_ = false;
    int width_ = 0, height_ = 0;
    int modifiers_ = 0;
    std::uint32_t presents_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::function<int()> step_;
};

}  // namespace

std::unique_ptr<Video> MakeWebVideo() { return std::make_unique<WebVideo>(); }

}  // namespace plat

// Called by the page (shell.js) when it is being closed or reloaded, with
// the owner the loop registered.
extern "C" EMSCRIPTEN_KEEPALIVE void qf_page_closing(void* owner) {
    if (owner) static_cast<plat::WebVideo*>(owner)->PageClosing();
}
