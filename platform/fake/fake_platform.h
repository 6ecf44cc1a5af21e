#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio_rest.h"
#include "platform/platform.h"

// A scriptable backend for tests: nothing happens unless the test makes it
// happen, and everything the game asks of the platform is recorded.
//   - the clock only moves when the test advances it (WaitForEvent advances it
//     by the time waited, as a real wait would);
//   - input comes from a queue the test fills;
//   - presented pixels land in an 800 x 600 (or window-sized) framebuffer;
//   - message boxes, opened addresses, cursor and window calls are recorded.

namespace plat {

class FakeVideo : public Video {
public:
    // --- What tests script ---
    std::uint32_t now = 0;
    std::deque<Event> events;
    int modifiers = 0;
    int cursorX = 0, cursorY = 0;
    int desktopWidth = 1280, desktopHeight = 1024;
    int usableWidth = 0, usableHeight = 0;  // the display's free part; 0: the desktop's size
    bool viewModes = true;                  // whether SetViewMode is taken
    bool foreground = true;
    bool failCreate = false;
    std::string clipboard;
    // How far each WaitForEvent moves the clock, in order; once empty, a wait
    // moves it by its whole timeout. Lets a test wake the loop early.
    std::deque<std::uint32_t> waitSteps;

    // --- What the game did ---
    bool created = false;
    bool shown = false;
    bool minimized = false;
    WindowDesc desc;
    int windowX = 0, windowY = 0;
    int clientWidth = 0, clientHeight = 0;
    bool cursorShown = true;
    int cursorShowCalls = 0, cursorHideCalls = 0;
    int moveCalls = 0, minimizeCalls = 0, restoreCalls = 0;
    std::vector<ViewMode> viewModeCalls;  // every SetViewMode, in order
    std::vector<std::uint32_t> waits;     // timeout of every WaitForEvent
    struct Box {
        std::string caption, text;
    };
    std::vector<Box> messageBoxes;
    std::vector<std::string> openedAddresses;
    std::vector<std::string> persistedFiles;  // every PersistFile, in order
    struct Presented {
        int x, y;
        PixelRect part;
    };
    std::vector<Presented> presents;  // every part, in order
    int updates = 0;                  // window updates: one per Present or PresentParts
    // Client-area pixels as 0xRRGGBB, row-major top-down.
    std::vector<std::uint32_t> framebuffer;

    void Push(EventType type, int key = 0, int x = 0, int y = 0) { events.push_back({type, key, x, y}); }
    std::uint32_t PixelAt(int x, int y) const;
    void PersistFile(const std::string& path) override { persistedFiles.push_back(path); }

    bool CreateWindow(const WindowDesc& d) override;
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
    void CopyPart(const PixelImage& image, int x, int y, const PixelRect& part);
};

// Monospaced boxes: every character is a solid block `advance` pixels wide
// and the line height tall, so tests can predict every pixel. Bold adds one
// pixel of advance.
class FakeText : public TextRasterizer {
public:
    bool available = true;
    int renders = 0;
    FontRequest lastFont;
    static int Advance(const FontRequest& font) { return font.pixelHeight / 2 + (font.bold ? 1 : 0); }
    static int LineHeight(const FontRequest& font) { return font.pixelHeight + font.pixelHeight / 4; }

    bool Render(const FontRequest& font, std::string_view text, TextImage& out) override;
    bool Measure(const FontRequest& font, std::string_view text, int& width, int& height) override;
};

// Voices and samples as plain records; a voice "plays" until the test calls
// Finish(voice). The open device rests and wakes as a real one would
// (AudioRest): a call that needs it wakes it first.
class FakeAudio : public Audio {
public:
    bool deviceAvailable = true;
    bool opened = false;
    bool resting = false;  // open, with the device closed until a sound needs it
    int rests = 0, wakes = 0;
    struct Sample {
        bool fromPcm;
        std::size_t bytes;
        int channels, rate, bits;
        bool freed;
    };
    std::vector<Sample> samples;  // handle h is samples[h - 1]
    struct Voice {
        int sample = 0;
        bool playing = false;
        int starts = 0;
    };
    std::vector<Voice> voices;
    struct PlayCall {
        int voice, sample;
    };
    std::vector<PlayCall> plays;

    void Finish(int voice) { voices.at(voice).playing = false; }

    bool Open() override;
    void Close() override;
    int LoadPcm(const std::uint8_t* data, std::size_t bytes, int channels, int sampleRate, int bitsPerSample) override;
    int LoadWaveFile(const std::uint8_t* data, std::size_t bytes) override;
    void FreeSample(int sample) override;
    int NewVoice() override;
    void Play(int voice, int sample) override;
    bool IsPlaying(int voice) override;
    int PlayingSample(int voice) override;
    void Stop(int voice) override;
    void FrameDone(std::uint32_t nowMs, bool windowChanged) override;

private:
    // Wakes a resting device; false when none is open.
    bool Awake();
    AudioRest rest_;
};

// A platform made of the three fakes, with typed access for tests.
struct FakePlatform {
    FakeVideo* video = nullptr;
    FakeText* text = nullptr;
    FakeAudio* audio = nullptr;
    Platform platform;  // owns the three objects above
};
FakePlatform MakeFakePlatform();

}  // namespace plat
