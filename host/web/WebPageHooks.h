#pragma once
// What the page's scripts (and the browser test) can ask of the running game: a JSON snapshot
// of the running scene with the frame-pixel positions a finger would need (the map's car and
// entrances with their finished flags, a maze's hint route), the same facts the headless host's
// events and `hint` command work from.

#include <string>

namespace mazegame {

class WebPageHooks {
public:
    // {"frames": N, "contextLost": false, "scene": "SelectionScene", "key": "...",
    //  "origin": [x, y], "unit": [x, y], "car": [x, y],
    //  "entrances": [{"key": "01_race", "at": [x, y], "finished": false}, ...],
    //  "hint": [[x, y], ...], "lion": [x, y], "settingsButton": [x, y] (title),
    //  "buttons": [{"tag": N, "at": [x, y]}, ...] (the layer's menus)}; positions in the canvas' frame
    //  pixels, origin top left; origin and unit are where the canvas points (0, 0) and (1, 1) are drawn.
    static std::string state();
    // [[x, y], ...]: the points of a path of the running maze's level by its unique name (a
    // second character's route), in frame pixels; [] when there is none.
    static std::string route(const std::string& pathName);
};

}  // namespace mazegame
