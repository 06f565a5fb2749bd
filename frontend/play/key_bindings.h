// SPDX-License-Identifier: Zlib
// The host keys that drive the two console joysticks and the hotkeys of a game, and how they
// are remapped. Every action holds up to two keys (joystick 1 has the arrows and the keypad);
// a key belongs to at most one action: assigning a key that another action holds swaps the
// two, so a key is never doubled. The settings file keeps them under the names of the action
// table (joystick1_up, key_pause, ...) with SDL's key names as values.
#pragma once

#include <SDL3/SDL.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zelvik {

// Joystick 1 is the one the console reads when its joystick select is 1 (the first record of
// the machine), joystick 2 the other one.
enum class KeyAction : int {
    kJoystick1Up,
    kJoystick1Down,
    kJoystick1Left,
    kJoystick1Right,
    kJoystick1Fire,
    kJoystick2Up,
    kJoystick2Down,
    kJoystick2Left,
    kJoystick2Right,
    kJoystick2Fire,
    kPause,
    kSaveState,
    kLoadState,
    kReset,
    kPreviousSlot,
    kNextSlot,
    kScreenshot,
    kFastForward,
    kRewind,
};
inline constexpr int kKeyActionCount = 19;
inline constexpr int kKeysPerAction = 2;
// The keys of one action, the first one shown first; 0 marks an unused place.
using ActionKeys = std::array<SDL_Keycode, kKeysPerAction>;

struct KeyActionInfo {
    KeyAction action;
    const char* setting;  // the key of its line in the settings file
    const char* label;    // as the Controls page shows it
    ActionKeys defaults;
};

// Every action in the order of the enum, the settings file and the Controls page.
const std::array<KeyActionInfo, kKeyActionCount>& key_action_table();

const KeyActionInfo& key_action_info(KeyAction action);

// The five actions of joystick `joystick` (0 or 1) in the order up, down, left, right, fire.
KeyAction joystick_action(int joystick, int control);

// Escape leaves menus and the game, so it cannot be given to an action.
bool assignable_key(SDL_Keycode key);

// Whether `key` is also one of the keys the console keyboard reads (letters, digits, space,
// Return, full stop, slash): a program scanning its keyboard sees it whatever else it does.
bool is_console_key(SDL_Keycode key);

// SDL's name of the key ("Up", "Keypad 8", "Space", "W", "F1"); the keys of an action joined
// with ", ".
std::string key_name(SDL_Keycode key);
std::string key_names(const ActionKeys& keys);

class KeyBindings {
  public:
    // Every action with its default keys.
    KeyBindings();

    const ActionKeys& keys(KeyAction action) const { return actions[index(action)]; }
    // The action holding `key`; false when none does.
    bool action_of(SDL_Keycode key, KeyAction& action) const;
    bool matches(KeyAction action, SDL_Keycode key) const;

    // Makes `key` the first key of `action`. When another action holds it, that action takes
    // the key `action` had first in its place (a swap); when `action` held it second, its two
    // keys change places. False, and nothing changes, for a key that cannot be assigned.
    bool assign(KeyAction action, SDL_Keycode key);

    // Sets the keys of `action` without any check (the settings file's reader checks).
    void set(KeyAction action, const ActionKeys& keys) { actions[index(action)] = keys; }

    bool operator==(const KeyBindings& other) const = default;

  private:
    static int index(KeyAction action) { return static_cast<int>(action); }
    std::array<ActionKeys, kKeyActionCount> actions;
};

// The keys of one settings-file value: one or two SDL key names joined by ", ". False for an
// empty value, an unknown name (also one that is not UTF-8, or whose key's name is another),
// Escape or more than two keys.
bool parse_key_names(std::string_view value, ActionKeys& keys);

// Settings-file lines of key bindings, as the reader collected them, turned into bindings:
// entries with an unknown key, or with a key an earlier entry of the file already has, keep
// their default keys, each with one log line; actions the file does not name keep their
// defaults, except a default key the file gave to another action, which is replaced by that
// action's own default in the same place (as a swap on the Controls page would leave it).
struct KeyBindingLine {
    KeyAction action;
    std::string value;
};
KeyBindings resolve_key_bindings(const std::vector<KeyBindingLine>& lines);

}  // namespace zelvik
