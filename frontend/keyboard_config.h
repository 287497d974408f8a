// The keyboard bindings screen, reached from the key configuration: every
// pad control (four directions, eight buttons) takes up to two keys of the
// player's choice. The pad's own buttons are not changed here.
#pragma once

void KeyboardConfigScreen();
