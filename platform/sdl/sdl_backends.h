#pragma once
#include <memory>

#include "platform/platform.h"

// The three SDL services, made separately so that tests can use one of them
// (fonts, or sound on SDL's dummy driver) beside fakes of the others.
namespace plat {
std::unique_ptr<Video> MakeSdlVideo();
std::unique_ptr<TextRasterizer> MakeSdlText();
std::unique_ptr<Audio> MakeSdlAudio();
}  // namespace plat
