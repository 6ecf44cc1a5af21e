/*
 * Implements the platform's video, text and audio in memory, so that a caller can set the inputs
 * and inspect what was asked. Video copies presented pictures into a framebuffer, hands out queued
 * events and advances its own clock instead of sleeping. Audio produces no sound: it keeps samples
 * and voices in lists whose positions give the handles, and lets AudioRest decide at each
 * FrameDone whether the device rests. MakeFakePlatform builds the three and keeps a direct pointer
 * to each.
 */
#include "platform/fake/fake_platform.h"

#include <algorithm>

namespace plat {

// --- FakeVideo --------------------------------------------------------------

std::uint32_t FakeVideo::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= clientWidth || y >= clientHeight) return 0;
    return framebuffer[static_cast<std::size_t>(y) * clientWidth + x];
}

bool FakeVideo::CreateWindow(const WindowDesc& d) {
    // A refused creation leaves the earlier window state as it was.
    if (failCreate) return false;
    desc = d;
    created = true;
    clientWidth = d.width;
    clientHeight = d.height;
    framebuffer.assign(static_cast<std::size_t>(clientWidth) * clientHeight,
                       static_cast<std::uint32_t>(d.backgroundColour));
    return true;
}

void FakeVideo::DestroyWindow() { created = false; }
void FakeVideo::ShowWindow() { shown = true; }

void FakeVideo::MoveWindow(int x, int y, int width, int height) {
    ++moveCalls;
    windowX = x;
    windowY = y;
    // A pure move keeps the pixels; a change of size discards them and refills with the background
    // colour.
    if (width != clientWidth || height != clientHeight) {
        clientWidth = width;
        clientHeight = height;
        framebuffer.assign(static_cast<std::size_t>(width) * height, static_cast<std::uint32_t>(desc.backgroundColour));
    }
    shown = true;
}

void FakeVideo::Minimize(bool restore) {
    minimized = !restore;
    ++(restore ? restoreCalls : minimizeCalls);
}

void FakeVideo::GetDisplaySize(bool usableOnly, int& width, int& height) {
    // Each side falls back on its own: with a usable width of 0 and a usable height of 700, the
    // answer is the desktop width by 700.
    width = usableOnly && usableWidth > 0 ? usableWidth : desktopWidth;
    height = usableOnly && usableHeight > 0 ? usableHeight : desktopHeight;
}

bool FakeVideo::SetViewMode(const ViewMode& mode) {
    // Only accepted modes are recorded.
    if (viewModes) viewModeCalls.push_back(mode);
    return viewModes;
}

void FakeVideo::GetDesktopSize(int& width, int& height) {
    width = desktopWidth;
    height = desktopHeight;
}

void FakeVideo::GetClientSize(int& width, int& height) {
    width = clientWidth;
    height = clientHeight;
}

bool FakeVideo::IsForeground() { return foreground; }

void FakeVideo::Present(const PixelImage& image, int x, int y, const PixelRect& part) {
    ++updates;
    CopyPart(image, x, y, part);
}

void FakeVideo::PresentParts(const PixelImage& image, int x, int y, const PixelRect* parts, std::size_t count) {
    // A batch counts as one update, however many parts it holds, while CopyPart still records each
    // part.
    ++updates;
    for (std::size_t i = 0; i < count; ++i) CopyPart(image, x, y, parts[i]);
}

void FakeVideo::CopyPart(const PixelImage& image, int x, int y, const PixelRect& part) {
    // Recorded before clipping and before the check for missing bits, so the log holds the part
    // exactly as it was asked for.
    presents.push_back({x, y, part});
    if (!image.bits) return;
    // Clipping to the image here keeps the source reads inside its bits; the checks in the loops
    // do the same for the client area.
    const int left = std::max(part.left, 0), top = std::max(part.top, 0);
    const int right = std::min(part.right, image.width), bottom = std::min(part.bottom, image.height);
    for (int row = top; row < bottom; ++row) {
        const int wy = y + row;
        if (wy < 0 || wy >= clientHeight) continue;
        // Image rows are stored bottom-up while the framebuffer is top-down: in an image 10 rows
        // high, row 0 starts 9 strides into the bits.
        const std::uint8_t* src = image.bits + static_cast<std::size_t>(image.height - 1 - row) * image.stride;
        for (int col = left; col < right; ++col) {
            const int wx = x + col;
            if (wx < 0 || wx >= clientWidth) continue;
            const std::uint8_t* p = src + col * 3;
            // Blue comes first in memory, so the bytes 0x33, 0x22, 0x11 become 0x112233.
            framebuffer[static_cast<std::size_t>(wy) * clientWidth + wx] =
                static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        }
    }
}

void FakeVideo::ShowCursor(bool show) {
    cursorShown = show;
    ++(show ? cursorShowCalls : cursorHideCalls);
}

void FakeVideo::GetCursorPos(int& x, int& y) {
    x = cursorX;
    y = cursorY;
}

bool FakeVideo::PollEvent(Event& event) {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    // The cursor moves when a mouse event is taken from the queue, not when it is queued, so
    // GetCursorPos agrees with the event being handled.
    if (event.type == EventType::MouseMove || event.type == EventType::LButtonDown ||
        event.type == EventType::LButtonUp || event.type == EventType::RButtonDown ||
        event.type == EventType::RButtonUp) {
        cursorX = event.x;
        cursorY = event.y;
    }
    return true;
}

void FakeVideo::WaitForEvent(int timeoutMs) {
    // Waits that return at once are logged too.
    waits.push_back(static_cast<std::uint32_t>(timeoutMs));
    if (!events.empty() || timeoutMs <= 0) return;
    // A scripted step replaces the timeout, so a wait can end early or late on the clock. Steps
    // are used up only by waits that find no event and have a positive timeout.
    if (!waitSteps.empty()) {
        now += waitSteps.front();
        waitSteps.pop_front();
    } else {
        now += static_cast<std::uint32_t>(timeoutMs);
    }
}

int FakeVideo::Modifiers() { return modifiers; }
std::uint32_t FakeVideo::NowMs() { return now; }

void FakeVideo::ShowMessageBox(const std::string& caption, const std::string& text) {
    messageBoxes.push_back({caption, text});
}

void FakeVideo::OpenWebAddress(const std::string& address) { openedAddresses.push_back(address); }
std::string FakeVideo::ClipboardText() { return clipboard; }

// --- FakeText ---------------------------------------------------------------

bool FakeText::Measure(const FontRequest& font, std::string_view text, int& width, int& height) {
    if (!available) return false;
    // One cell per byte of text, so a multi-byte character would count several times.
    width = Advance(font) * static_cast<int>(text.size());
    height = LineHeight(font);
    return true;
}

bool FakeText::Render(const FontRequest& font, std::string_view text, TextImage& out) {
    // Empty text still succeeds, with a width of 0 and no coverage.
    if (!Measure(font, text, out.width, out.height)) return false;
    ++renders;
    lastFont = font;
    // Each character cell: a solid glyph block with a one-pixel background
    // margin on its right and bottom.
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    const int advance = Advance(font);
    // With an advance of 8, columns 7, 15 and so on stay 0, as does the last row.
    for (int y = 0; y + 1 < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (x % advance != advance - 1) out.coverage[static_cast<std::size_t>(y) * out.width + x] = 255;
    return true;
}

// --- FakeAudio --------------------------------------------------------------

bool FakeAudio::Open() {
    // An open device stays open even if deviceAvailable is cleared afterwards.
    if (!opened) opened = deviceAvailable;
    return opened;
}

void FakeAudio::Close() {
    opened = false;
    resting = false;
    // A fresh policy makes the first tick after reopening start a new quiet spell. Samples and
    // voices are kept.
    rest_ = AudioRest();
}

// Ends a rest if there is one and counts it; false means that no device is open.
bool FakeAudio::Awake() {
    if (!opened) return false;
    if (resting) {
        resting = false;
        ++wakes;
    }
    return true;
}

void FakeAudio::FrameDone(std::uint32_t nowMs, bool windowChanged) {
    if (!opened) return;
    bool sounding = false;
    for (const Voice& voice : voices) sounding = sounding || voice.playing;
    switch (rest_.Frame(nowMs, windowChanged, sounding, resting)) {
    case AudioRest::Step::Rest:
        resting = true;
        ++rests;
        break;
    // Wake is answered only while resting, so Awake always counts a wake here.
    case AudioRest::Step::Wake: Awake(); break;
    case AudioRest::Step::Stay: break;
    }
}

int FakeAudio::LoadPcm(const std::uint8_t*, std::size_t bytes, int channels, int sampleRate, int bitsPerSample) {
    // This comes before the format checks, so even a sample that is then refused ends a rest.
    if (!Awake()) return 0;
    if (channels < 1 || channels > 2 || sampleRate <= 0 || (bitsPerSample != 8 && bitsPerSample != 16)) return 0;
    // A 16-bit stereo frame takes 2 * 16 / 8 = 4 bytes, so 10 bytes are refused.
    if (bytes == 0 || bytes % (static_cast<std::size_t>(channels) * bitsPerSample / 8) != 0) return 0;
    samples.push_back({true, bytes, channels, sampleRate, bitsPerSample, false});
    // The size after adding is the handle: the first sample gets 1, and 0 stays free to mean
    // failure.
    return static_cast<int>(samples.size());
}

int FakeAudio::LoadWaveFile(const std::uint8_t* data, std::size_t bytes) {
    // Unlike LoadPcm, unusable data is turned down before the device is woken.
    if (!data || bytes < 12 || !Awake()) return 0;
    samples.push_back({false, bytes, 0, 0, 0, false});
    return static_cast<int>(samples.size());
}

void FakeAudio::FreeSample(int sample) {
    // The entry is only marked, because removing it would shift the handles of later samples.
    if (sample >= 1 && sample <= static_cast<int>(samples.size())) samples[sample - 1].freed = true;
}

int FakeAudio::NewVoice() {
    if (!Awake()) return -1;
    voices.emplace_back();
    return static_cast<int>(voices.size()) - 1;
}

void FakeAudio::Play(int voice, int sample) {
    if (voice < 0 || voice >= static_cast<int>(voices.size())) return;
    Awake();
    plays.push_back({voice, sample});
    // Replaces whatever the voice was playing, but carries its count of starts on.
    voices[voice] = {sample, true, voices[voice].starts + 1};
    // Lets a sound that starts and stops between two ticks still restart the quiet spell.
    rest_.Heard();
}

bool FakeAudio::IsPlaying(int voice) {
    return voice >= 0 && voice < static_cast<int>(voices.size()) && voices[voice].playing;
}

int FakeAudio::PlayingSample(int voice) { return IsPlaying(voice) ? voices[voice].sample : 0; }

void FakeAudio::Stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices.size())) voices[voice].playing = false;
}

// ----------------------------------------------------------------------------

FakePlatform MakeFakePlatform() {
    FakePlatform fake;
    auto video = std::make_unique<FakeVideo>();
    auto text = std::make_unique<FakeText>();
    auto audio = std::make_unique<FakeAudio>();
    // The plain pointers are taken before the moves empty the unique_ptrs; they stay valid while
    // the platform owns the objects.
    fake.video = video.get();
    fake.text = text.get();
    fake.audio = audio.get();
    fake.platform.video = std::move(video);
    fake.platform.text = std::move(text);
    fake.platform.audio = std::move(audio);
    return fake;
}

}  // namespace plat
