#pragma once
// The game in a desktop window: an SDL2 window with an OpenGL ES 2 context showing the canvas
// letterboxed, the mouse's left button as the one finger, a real-time loop at 60 Hz, sound
// through SDL2_mixer, the store in the user's data folder and the language of the locale.
// Minimising the window is the app going to the background; closing it quits and flushes the store.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/desktop/CommandLine.h"

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace mz {
class SdlSoundPlayer;
}

namespace mazegame {

class DesktopHostServices;

class DesktopWindow {
public:
    explicit DesktopWindow(CommandLine options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window and runs until it is closed. Returns the exit status.
    int run();

private:
    bool open();
    void close();
    void handle(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& key);
    // Fullscreen on or off (the canvas stays letterboxed), remembered in the store.
    void setFullscreen(bool on);
    // Once the sound device has settled: one line when nothing can be heard.
    void reportSoundOnce();
    void updateFrameSize();
    // Window coordinates to drawable pixels (they differ on high-density screens).
    void toPixels(int x, int y, float& px, float& py) const;
    // --smoke-test: drives a click through the event queue; returns false when done.
    bool smokeStep();
    // --smoke-test, after the click: F11 pressed twice, each time the window's state checked.
    bool smokeKeysStep();
    void pushKey(int sym);
    // --startup-report: notes the time of a start-up phase (ms since the process started).
    void mark(const char* phase);
    // Prints the phases once the first frame is shown and the sound device is open; false when
    // the window should close.
    bool startupStep();

    CommandLine options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    DesktopHostServices* services_ = nullptr;  // owned by mz::HostServices
    bool running_ = true;
    bool background_ = false;
    bool mouseDown_ = false;
    bool fullscreen_ = false;
    bool soundReported_ = false;
    long frames_ = 0;
    int smokeStatus_ = -1;    // -1 running, 0 passed, 1 failed
    long smokeKeyFrame_ = 0;  // the frame the last F11 was pushed, 0 before
    bool smokeStartedFullscreen_ = false;
    bool smokeSecondPress_ = false;
    mz::SdlSoundPlayer* sound_ = nullptr;  // owned by mz::SoundPlayer
    std::vector<std::pair<std::string, double>> phases_;
};

}  // namespace mazegame
