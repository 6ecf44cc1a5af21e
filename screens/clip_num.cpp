/*
 * Builds a row of digit clips from one loaded template and hands them to a screen. The constructor
 * fills the row and shows the first value through SetValue, which later calls repeat to rebuild
 * each digit from the template. The screen is used again on destruction, so it must outlive the
 * display.
 */
#include "screens/clip_num.h"

#include <algorithm>
#include <cstdlib>

#include "shell/app.h"
#include "shell/engine.h"

namespace {
constexpr int kRandomMax = 32767;  // the generator gives 0 .. 32767
}  // namespace

AClipNum::AClipNum(OEngine* owner, const std::string& fileName, int initialValue, int count, double left, double top,
                   int spacing, double clipDepth)
    : x(left), y(top), depth(clipDepth), digitCount(count), screen(owner), gap(spacing) {
    if (!digitTemplate.Load(fileName)) FatalExit("", "Error: file " + fileName + " not found!", kExitFileMissing);
    for (int i = 0; i < digitCount; ++i) {
        auto* digit = new OClip;
        digit->CopyFrom(&digitTemplate);
        digit->SetPosition(x + i * (digitTemplate.width + gap), y, depth);
        digit->SetFrame(0, 0);
        // A refused clip is still ours to delete; the row is then shorter than digitCount, and
        // SetValue closes the hole by spacing on the index in digits.
        if (!screen->AddClip(digit)) {
            delete digit;
            continue;
        }
        digits.push_back(digit);
    }
    SetValue(initialValue, false);
}

AClipNum::~AClipNum() {
    while (!digits.empty()) {
        screen->RemoveClip(digits.back());
        digits.pop_back();
    }
}

// A 15-bit linear congruential generator, as the classic C library one.
int AClipNum::NextRandom() {
    randomState_ = randomState_ * 214013u + 2531011u;
    return static_cast<int>((randomState_ >> 16) & kRandomMax);
}

void AClipNum::SetValue(int value, bool animate) {
    // Widened before the absolute value, since the lowest int has no positive counterpart; the
    // sign is not shown.
    long long rest = std::llabs(static_cast<long long>(value));
    if (capped) {
        long long largest = 0;
        // Eighteen nines still fit a long long.
        for (std::size_t p = 0; p < digits.size() && p < 18; ++p) largest = largest * 10 + 9;
        rest = std::min(rest, largest);
    }
    for (std::size_t p = digits.size(); p-- > 0;) {
        const int d = static_cast<int>(rest % 10);
        OClip& digit = *digits[p];
        // A fresh copy restarts the digit's animation from wherever it stood.
        digit.CopyFrom(&digitTemplate);
        digit.SetPosition(x + static_cast<double>(p) * (digit.width + gap), y, depth);
        digit.SetFrame(0, d);
        // Units come first, so rest reaches 0 at the leading zeros: 50 in three positions animates
        // 0 and 5, then stops the leftmost.
        if (animate && rest != 0) {
            const int lastFrame = digit.frameCount - 1;
            digit.SetFrame(static_cast<int>(static_cast<long long>(NextRandom()) * lastFrame / kRandomMax), d);
        } else if (animate) {
            digit.SetFrame(digit.frameCount - 1, d);
            digit.stopped = true;
        }
        rest /= 10;
    }
}

void AClipNum::Freeze() {
    for (OClip* digit : digits) {
        digit->stopped = true;
        digit->SetFrame(digit->frameCount - 1);
    }
}
