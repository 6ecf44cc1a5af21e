#include "shell/window.h"

#include <algorithm>
#include <cstdlib>

#include "shell/app.h"

bool OWindow::Create(const std::string& windowTitle, int width, int height, int show) {
    showCommand = show;
    if (width == 0 || height == 0) {
        width = 640;
        height = 480;
    }
    plat::WindowDesc desc;
    desc.title = windowTitle;
    desc.width = width;
    desc.height = height;
    desc.borderless = noCaption;
    desc.backgroundColour = backgroundColour;
    if (!App().video().CreateWindow(desc)) FatalExit("Error", "Can't create window", kExitNoWindow);
    title = windowTitle.substr(0, 1023);
    App().video().GetClientSize(clientWidth, clientHeight);
    if (!OnCreate()) {
        OnDestroy();
        App().video().DestroyWindow();
        return false;
    }
    return true;
}

void OWindow::Show() { App().video().ShowWindow(); }

// Ticks follow the rules of a polling loop (a tick only when at least the
// frame interval has passed, carrying the real elapsed time; events are
// handled between ticks), but the loop sleeps until the next event or the
// next tick is due instead of spinning, so an idle game costs no CPU. The
// platform calls Step: the desktop in a loop that sleeps for the time each
// step gives back, the browser once per animation frame.
int OWindow::Run() {
    lastTickTime = App().video().NowMs();
    quit_ = false;
    App().video().RunFrameLoop([this] { return Step(); });
    return 0;
}

int OWindow::Step() {
    plat::Video& video = App().video();
    plat::Event event;
    while (!quit_ && video.PollEvent(event)) Dispatch(event);
    if (!quit_) {
        const std::uint32_t now = video.NowMs();
        const auto elapsed = static_cast<std::int32_t>(now - lastTickTime);
        if (elapsed < frameInterval) return frameInterval - elapsed;
        lastTickTime = now;
        OnTick(elapsed);
        // The sound device may rest while the window stands still.
        if (plat::Audio* audio = App().platform.audio.get()) audio->FrameDone(now, presented_);
        presented_ = false;
        if (!quit_) return frameInterval;
    }
    OnDestroy();
    video.DestroyWindow();
    return -1;
}

void OWindow::Dispatch(const plat::Event& event) {
    plat::Video& video = App().video();
    using plat::EventType;
    auto modifiers = [&] { return event.modifiers >= 0 ? event.modifiers : video.Modifiers(); };
    switch (event.type) {
    case EventType::Quit: Close(); break;
    case EventType::Paint: OnPaint(0); break;
    case EventType::Resized:
        video.GetClientSize(clientWidth, clientHeight);
        OnSize();
        break;
    case EventType::KeyDown: OnKeyDown(event.key, modifiers()); break;
    case EventType::KeyUp: OnKeyUp(event.key, modifiers()); break;
    // Characters travel as signed 8-bit values: codes from 128 arrive negative.
    case EventType::Char: OnChar(static_cast<signed char>(event.key & 0xFF), modifiers()); break;
    case EventType::MouseMove: OnMouseMove(event.x, event.y); break;
    case EventType::LButtonDown: OnLButtonDown(event.x, event.y); break;
    case EventType::LButtonUp: OnLButtonUp(event.x, event.y); break;
    case EventType::RButtonDown: OnRButtonDown(event.x, event.y); break;
    case EventType::RButtonUp: OnRButtonUp(event.x, event.y); break;
    }
}

namespace {
// A rectangle given the wrong way round still names the same area.
plat::PixelRect Normalised(const ORect& part) {
    return {std::min(part.left, part.right), std::min(part.top, part.bottom), std::max(part.left, part.right),
            std::max(part.top, part.bottom)};
}
}  // namespace

void OWindow::Present(const OBitmap* bitmap, int atX, int atY, const ORect* part) {
    if (!bitmap || !bitmap->HasImage()) return;
    const plat::PixelRect source = part ? Normalised(*part) : plat::PixelRect{0, 0, bitmap->Width(), bitmap->Height()};
    plat::PixelImage image{bitmap->Bits(), bitmap->Width(), bitmap->Height(), bitmap->Stride()};
    App().video().Present(image, atX, atY, source);
    presented_ = true;
}

void OWindow::PresentParts(const OBitmap* bitmap, int atX, int atY, const std::vector<ORect>& parts) {
    if (!bitmap || !bitmap->HasImage() || parts.empty()) return;
    std::vector<plat::PixelRect> sources;
    sources.reserve(parts.size());
    for (const ORect& part : parts) sources.push_back(Normalised(part));
    plat::PixelImage image{bitmap->Bits(), bitmap->Width(), bitmap->Height(), bitmap->Stride()};
    App().video().PresentParts(image, atX, atY, sources.data(), sources.size());
    presented_ = true;
}

void OWindow::MoveTo(int newX, int newY, int width, int height) {
    x = newX;
    y = newY;
    if (width) clientWidth = width;
    if (height) clientHeight = height;
    App().video().MoveWindow(x, y, clientWidth, clientHeight);
}

void OWindow::GetScreenSize(int& width, int& height) { App().video().GetDesktopSize(width, height); }
void OWindow::GetCursorPos(int& cursorX, int& cursorY) { App().video().GetCursorPos(cursorX, cursorY); }
void OWindow::Minimize(bool restore) { App().video().Minimize(restore); }
void OWindow::Close() { quit_ = true; }

std::string OWindow::PasteText(int max) {
    std::string text = App().video().ClipboardText();
    const std::size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    if (max >= 0 && text.size() > static_cast<std::size_t>(max)) text.resize(static_cast<std::size_t>(max));
    return text;
}
