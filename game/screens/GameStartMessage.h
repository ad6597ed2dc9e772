#pragma once
// The two race messages of the screens: the main panel's start gate lets a race begin (handled by
// the level manager), and the UI test driver ends one (handled by nobody).
namespace Harrowdale {

struct GameStartMessage {};
struct GameOverMessage {};

}  // namespace Harrowdale
