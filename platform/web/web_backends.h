#pragma once
#include <memory>

#include "platform/platform.h"

// The three browser services: the page's canvas with its input and desktop
// services, text from the fonts shipped with the page, and WebAudio.
namespace plat {
std::unique_ptr<Video> MakeWebVideo();
std::unique_ptr<TextRasterizer> MakeWebText();
std::unique_ptr<Audio> MakeWebAudio();
}  // namespace plat
