// SPDX-License-Identifier: Zlib
// Key bindings: the action table with today's keys, assignment by swapping, and the reading of
// the settings file's key lines.
#include "frontend/play/key_bindings.h"

#include <cstdio>

#include "core/controls.h"

namespace zelvik {
namespace {

// Keeps the default keys of the actions and turns assignments and settings-file values into
// `KeyBindings`. The table is indexed by the enum value throughout, and 0 marks an unused key
// place. Both ways of changing keys work to keep a key with one action: `assign` swaps keys
// between two actions, while `resolve_key_bindings` first accepts the file's entries and then fits
// the remaining defaults around them.
constexpr std::array<KeyActionInfo, kKeyActionCount> kActions = {{
    {KeyAction::kJoystick1Up, "joystick1_up", "Joystick 1 up", {SDLK_UP, SDLK_KP_8}},
    {KeyAction::kJoystick1Down, "joystick1_down", "Joystick 1 down", {SDLK_DOWN, SDLK_KP_5}},
    {KeyAction::kJoystick1Left, "joystick1_left", "Joystick 1 left", {SDLK_LEFT, SDLK_KP_4}},
    {KeyAction::kJoystick1Right, "joystick1_right", "Joystick 1 right", {SDLK_RIGHT, SDLK_KP_6}},
    {KeyAction::kJoystick1Fire, "joystick1_fire", "Joystick 1 fire", {SDLK_RCTRL, SDLK_RSHIFT}},
    {KeyAction::kJoystick2Up, "joystick2_up", "Joystick 2 up", {SDLK_W, 0}},
    {KeyAction::kJoystick2Down, "joystick2_down", "Joystick 2 down", {SDLK_S, 0}},
    {KeyAction::kJoystick2Left, "joystick2_left", "Joystick 2 left", {SDLK_A, 0}},
    {KeyAction::kJoystick2Right, "joystick2_right", "Joystick 2 right", {SDLK_D, 0}},
    {KeyAction::kJoystick2Fire, "joystick2_fire", "Joystick 2 fire", {SDLK_SPACE, 0}},
    {KeyAction::kPause, "key_pause", "Pause menu", {SDLK_F1, 0}},
    {KeyAction::kSaveState, "key_save_state", "Save state", {SDLK_F2, 0}},
    {KeyAction::kLoadState, "key_load_state", "Load state", {SDLK_F4, 0}},
    {KeyAction::kReset, "key_reset", "Reset", {SDLK_F5, 0}},
    {KeyAction::kPreviousSlot, "key_previous_slot", "Previous slot", {SDLK_F6, 0}},
    {KeyAction::kNextSlot, "key_next_slot", "Next slot", {SDLK_F7, 0}},
    {KeyAction::kScreenshot, "key_screenshot", "Screenshot", {SDLK_F8, 0}},
    {KeyAction::kFastForward, "key_fast_forward", "Fast-forward (hold)", {SDLK_TAB, 0}},
    {KeyAction::kRewind, "key_rewind", "Rewind (hold)", {SDLK_BACKSPACE, 0}},
}};

// Checked while compiling: a row added out of enum order stops the build, as lookups by enum value
// would otherwise return another action's row.
constexpr bool table_in_enum_order() {
    for (int i = 0; i < kKeyActionCount; ++i) {
        if (static_cast<int>(kActions[i].action) != i) return false;
    }
    return true;
}
static_assert(table_in_enum_order());

bool holds(const ActionKeys& keys, SDL_Keycode key) {
    // Without the test for 0, key 0 would match every action that has an unused place.
    return key != 0 && (keys[0] == key || keys[1] == key);
}

// Moves a key into the first place when the first is empty.
void compact(ActionKeys& keys) {
    // Turns {0, B} into {B, 0}; {0, 0} stays as it is.
    if (keys[0] == 0) {
        keys[0] = keys[1];
        keys[1] = 0;
    }
}

// The result is a view into the caller's text, so it must not outlive it. Text of white space
// alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// Equal but for the letter case of ASCII letters, as SDL matches key names.
bool same_key_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The key of an SDL key name; 0 for none. SDL makes a key of any bytes (invalid UTF-8 or a
// lone surrogate become keys no keyboard has), so a key counts only when its own name reads
// back as `name`: SDL's names are valid UTF-8, so this refuses every name that is not.
SDL_Keycode key_from_name(std::string_view name) {
    if (name.empty()) return 0;
    // SDL needs a terminated string, which a view does not promise. If the name holds a zero byte,
    // SDL reads only the part before it, and the length comparison below then refuses the name.
    const std::string text(name);
    const SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
    if (key == SDLK_UNKNOWN || !same_key_name(SDL_GetKeyName(key), name)) return 0;
    return key;
}

}  // namespace

const std::array<KeyActionInfo, kKeyActionCount>& key_action_table() {
    return kActions;
}

const KeyActionInfo& key_action_info(KeyAction action) {
    return kActions[static_cast<int>(action)];
}

KeyAction joystick_action(int joystick, int control) {
    // Adds the control to the joystick's first action, so the five actions of a joystick must stay
    // together in the enum. Joystick 1 with control 4 gives 5 + 4 = 9, `kJoystick2Fire`.
    const int first = joystick == 0 ? static_cast<int>(KeyAction::kJoystick1Up)
                                    : static_cast<int>(KeyAction::kJoystick2Up);
    return static_cast<KeyAction>(first + control);
}

bool assignable_key(SDL_Keycode key) {
    // A key without a name is refused too, since the settings file stores keys by name.
    return key != 0 && key != SDLK_ESCAPE && !key_name(key).empty();
}

bool is_console_key(SDL_Keycode key) {
    for (int code = 1; code <= kConsoleKeyCount; ++code) {
        // A host key of 0 is skipped, so that key 0 never counts as a console key.
        if (console_host_key(code) != 0 && console_host_key(code) == key) return true;
    }
    return false;
}

std::string key_name(SDL_Keycode key) {
    if (key == 0) return {};
    const char* name = SDL_GetKeyName(key);
    return name ? name : "";
}

// Skips unused places, so {W, 0} gives "W" without a trailing comma. The separator is the one
// `parse_key_names` splits at.
std::string key_names(const ActionKeys& keys) {
    std::string text;
    for (SDL_Keycode key : keys) {
        if (key == 0) continue;
        if (!text.empty()) text += ", ";
        text += key_name(key);
    }
    return text;
}

KeyBindings::KeyBindings() {
    for (const KeyActionInfo& info : kActions) actions[index(info.action)] = info.defaults;
}

// `action` is written only when a holder is found. The first match is enough while no key is
// doubled.
bool KeyBindings::action_of(SDL_Keycode key, KeyAction& action) const {
    for (int i = 0; i < kKeyActionCount; ++i) {
        if (holds(actions[i], key)) {
            action = static_cast<KeyAction>(i);
            return true;
        }
    }
    return false;
}

bool KeyBindings::matches(KeyAction action, SDL_Keycode key) const {
    return holds(keys(action), key);
}

bool KeyBindings::assign(KeyAction action, SDL_Keycode key) {
    if (!assignable_key(key)) return false;
    ActionKeys& mine = actions[index(action)];
    // The two cases where `action` already has the key come first, so the search below can only
    // find a different action.
    if (mine[0] == key) return true;
    if (mine[1] == key) {
        std::swap(mine[0], mine[1]);
        return true;
    }
    KeyAction other;
    if (action_of(key, other)) {
        ActionKeys& theirs = actions[index(other)];
        const int place = theirs[0] == key ? 0 : 1;
        // Giving W to joystick 1 up with the default keys leaves it {W, Keypad 8}, and joystick 2
        // up gets {Up, 0}. If `action` had no first key, the other action receives 0 here, and
        // `compact` moves its remaining key forward.
        theirs[place] = mine[0];
        compact(theirs);
    }
    mine[0] = key;
    return true;
}

// `keys` is written only on success, so a refused value leaves the caller's keys alone.
bool parse_key_names(std::string_view value, ActionKeys& keys) {
    value = trimmed(value);
    if (value.empty()) return false;
    ActionKeys parsed{};
    // A whole value that names a key is one key, even when its name holds ", " itself.
    SDL_Keycode whole = key_from_name(value);
    if (whole != 0) {
        parsed[0] = whole;
    } else {
        const auto comma = value.find(", ");
        if (comma == std::string_view::npos) return false;
        parsed[0] = key_from_name(trimmed(value.substr(0, comma)));
        // Only the first ", " splits the value. With "A, B, C" the second part is "B, C", which
        // names no key, so three keys are refused.
        parsed[1] = key_from_name(trimmed(value.substr(comma + 2)));
        if (parsed[1] == 0) return false;
        // "W, W" counts as one key and gives {W, 0}.
        if (parsed[1] == parsed[0]) parsed[1] = 0;
    }
    for (SDL_Keycode key : parsed) {
        // An unused second place passes here; an unknown first name, also 0, is caught by the test
        // after the loop.
        if (key != 0 && !assignable_key(key)) return false;
    }
    if (parsed[0] == 0) return false;
    keys = parsed;
    return true;
}

KeyBindings resolve_key_bindings(const std::vector<KeyBindingLine>& lines) {
    // The last line of an action counts, as for every other setting.
    std::array<const std::string*, kKeyActionCount> values{};
    // The pointers refer to strings inside `lines`, which must stay unchanged during the call.
    for (const KeyBindingLine& line : lines) values[static_cast<int>(line.action)] = &line.value;

    // Starts from the defaults, so an entry refused in the first pass is treated in the second
    // like an action the file does not name.
    KeyBindings bindings;
    std::array<bool, kKeyActionCount> from_file{};
    std::vector<SDL_Keycode> used;
    auto taken_by = [&](SDL_Keycode key, int& owner) {
        for (int i = 0; i < kKeyActionCount; ++i) {
            // Only actions already accepted from the file count as owners, so a key that is merely
            // another action's default can still be claimed. `owner` is untouched when none is
            // found.
            if (from_file[i] && holds(bindings.keys(static_cast<KeyAction>(i)), key)) {
                owner = i;
                return true;
            }
        }
        return false;
    };

    // Runs in table order, not in the order of the lines: when two actions claim one key, the one
    // earlier in the table gets it.
    for (int i = 0; i < kKeyActionCount; ++i) {
        if (!values[i]) continue;
        const KeyActionInfo& info = kActions[i];
        const std::string defaults = key_names(info.defaults);
        ActionKeys keys{};
        if (!parse_key_names(*values[i], keys)) {
            std::printf("Zelvik: settings file: \"%s\" is not a key for %s; keeping %s.\n",
                        values[i]->c_str(), info.setting, defaults.c_str());
            continue;
        }
        int owner = -1;
        SDL_Keycode doubled = 0;
        for (SDL_Keycode key : keys) {
            // Stops searching after the first doubled key, so `owner` still belongs to that key
            // when the message is printed.
            if (doubled == 0 && taken_by(key, owner)) doubled = key;
        }
        if (doubled != 0) {
            std::printf("Zelvik: settings file: %s of %s is already %s; keeping %s.\n",
                        key_name(doubled).c_str(), info.setting, kActions[owner].setting,
                        defaults.c_str());
            continue;
        }
        bindings.set(info.action, keys);
        // Set only after the check, so an action's own keys are not reported as taken.
        from_file[i] = true;
        for (SDL_Keycode key : keys) {
            if (key != 0) used.push_back(key);
        }
    }

    // Actions left at their defaults give up a default key the file gave to another action,
    // and take that action's own default in its place when that one is free.
    for (int i = 0; i < kKeyActionCount; ++i) {
        if (from_file[i]) continue;
        const KeyActionInfo& info = kActions[i];
        ActionKeys keys = info.defaults;
        // Changes the local copy of the defaults, not the table. If the file gives W to joystick 1
        // up, joystick 2 up finds its W taken in place 0 and receives Up, the owner's default
        // there.
        for (SDL_Keycode& key : keys) {
            int owner = -1;
            if (key == 0 || !taken_by(key, owner)) continue;
            const ActionKeys& theirs = bindings.keys(static_cast<KeyAction>(owner));
            const int place = theirs[0] == key ? 0 : 1;
            const SDL_Keycode replacement = kActions[owner].defaults[place];
            // The owner may have no default in that place. If the file gives "Up, Keypad 8" to
            // joystick 2 fire, joystick 1 up gets Space for the first key and nothing for the
            // second.
            bool free = replacement != 0;
            // A default the file has given away is not free: with F2 for pause and F4 for save
            // state, load state loses F4 and cannot take F2, so its place is emptied.
            for (SDL_Keycode u : used) free = free && u != replacement;
            key = free ? replacement : 0;
            if (free) used.push_back(replacement);
        }
        // A lost first key leaves a gap, which the second key fills before the test for an action
        // without keys.
        compact(keys);
        if (keys[0] == 0) {
            std::printf(
                "Zelvik: settings file: %s has no key left; its keys are used by other "
                "actions.\n",
                info.setting);
        }
        // Stored even when both places are 0; such an action then matches no key.
        bindings.set(info.action, keys);
    }
    return bindings;
}

}  // namespace zelvik
