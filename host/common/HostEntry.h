#pragma once
// The calls a host makes into the game: drawing surface created, background, foreground, one
// frame, touches. Every host (desktop, headless, JNI, browser) goes through these, on its render
// thread.

#include <cstdint>

namespace mazegame {

// The game's clock and random source are set by the start-up here, for every host alike: the
// clock from the wall clock (and again before every frame), the random source from the system's
// entropy, a new series at every launch. Before the start-up a host may give a seed instead (the
// desktop's --seed), or keep both to itself (the headless host: its simulated clock, and its
// --seed or the built-in series).
void hostUseSeed(std::uint64_t seed);
void hostKeepOwnClockAndSeed();

// Optional, before the drawing surface exists (a host that makes its window and GL context
// meanwhile): the frame size the surface will have, the settings, and the first scene's pictures
// start decoding on helper threads. hostSurfaceCreated still starts the game.
void hostPrepare(int widthPixels, int heightPixels);
// First call: start-up (frame size, application delegate, device class, first scene). Any later
// call: the GL context was re-created, so textures and programs are rebuilt and
// "event_come_to_foreground" is posted; the running scene is not touched.
void hostSurfaceCreated(int widthPixels, int heightPixels);
// Also writes the store's unsaved values.
void hostEnterBackground();
void hostEnterForeground();
// One frame of the director (timers, actions, scene switch, drawing). Ignored before start-up.
void hostFrame(float dt);
// Frame pixels with the origin at the top left; turned into canvas points.
void hostTouchBegan(int id, float xPixels, float yPixels);
void hostTouchMoved(int id, float xPixels, float yPixels);
void hostTouchEnded(int id, float xPixels, float yPixels);
void hostTouchCancelled(int id);
// The back key (Escape, a phone's back button): presses the running screen's back button when one
// shows and could be tapped; nothing otherwise (the title has none). True when one was pressed.
bool hostBackPressed();

// The app is closing: the scenes leave, then the store's unsaved values are written.
void hostQuit();

// True once the first surface creation has started the game.
bool hostIsStarted();
// Tests only: the next surface creation starts the game again (with the clock and the random
// source set as for a new launch).
void hostResetForTesting();

}  // namespace mazegame
