#pragma once
// Published by the main panel when a race is to start; handled by the level manager.
struct GameStartMessage {};
