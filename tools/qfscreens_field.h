#pragma once
#include <functional>
#include <string>

class OMainWindow;
namespace plat {
class FakeVideo;
}

// qfscreens' pictures of the field in play, through the main window as a
// player drives it (a computer player chooses the presses): atoms with the
// 3D cursor over them, a shot in flight, an explosion, and the last colour's
// message. `shoot` writes the window's picture under the name it is given.
bool ShootTheField(OMainWindow& window, plat::FakeVideo& video, const std::function<bool(const std::string&)>& shoot);
