// The game pad's buttons 1..8 as the SDL backend binds them until the player
// binds others (settings "pad_button1" to "pad_button8"): up to two
// controller inputs each, in SDL's names. The d-pad and the left stick always
// move. The manual page's key table is made from this too.
#pragma once

constexpr int kPadButtonControls = 8;

// A, B, X, Y, the shoulders with their triggers (6 takes screenshots), Start
// (pause) and Back.
constexpr const char* kDefaultPadBindings[kPadButtonControls] = {
    "a", "b", "x", "y", "leftshoulder lefttrigger", "rightshoulder righttrigger", "start", "back",
};
