// SPDX-License-Identifier: Zlib
// Key bindings: today's keys as defaults, assignment that swaps instead of doubling, the keys
// that are console keys too, and the key names of the settings file.
#include "frontend/play/key_bindings.h"

#include <gtest/gtest.h>

#include <set>

namespace zelvik {
namespace {

// Every key held by any action, each once: a binding never doubles a key.
void expect_no_doubles(const KeyBindings& bindings) {
    std::multiset<SDL_Keycode> seen;
    for (const KeyActionInfo& info : key_action_table()) {
        for (SDL_Keycode key : bindings.keys(info.action)) {
            if (key != 0) seen.insert(key);
        }
    }
    for (SDL_Keycode key : seen) EXPECT_EQ(seen.count(key), 1u) << key_name(key);
}

TEST(KeyBindings, DefaultsAreTodaysKeys) {
    const KeyBindings keys;
    EXPECT_EQ(key_names(keys.keys(KeyAction::kJoystick1Up)), "Up, Keypad 8");
    EXPECT_EQ(key_names(keys.keys(KeyAction::kJoystick1Fire)), "Right Ctrl, Right Shift");
    EXPECT_EQ(key_names(keys.keys(KeyAction::kJoystick2Left)), "A");
    EXPECT_EQ(key_names(keys.keys(KeyAction::kJoystick2Fire)), "Space");
    EXPECT_EQ(key_names(keys.keys(KeyAction::kReset)), "F5");
    EXPECT_EQ(key_names(keys.keys(KeyAction::kPause)), "F1");
    KeyAction action;
    ASSERT_TRUE(keys.action_of(SDLK_KP_6, action));
    EXPECT_EQ(action, KeyAction::kJoystick1Right);
    EXPECT_FALSE(keys.action_of(SDLK_X, action));
    expect_no_doubles(keys);
}

TEST(KeyBindings, AssigningAKeyInUseSwapsIt) {
    KeyBindings keys;
    // W belongs to joystick 2 up: it takes joystick 1 up's first key in its place.
    ASSERT_TRUE(keys.assign(KeyAction::kJoystick1Up, SDLK_W));
    EXPECT_EQ(key_names(keys.keys(KeyAction::kJoystick1Up)), "W, Keypad 8");
    EXPECT_EQ(key_names(keys.keys(KeyAction::kJoystick2Up)), "Up");
    expect_no_doubles(keys);

    // A free key replaces the first key; the second stays.
    ASSERT_TRUE(keys.assign(KeyAction::kJoystick1Fire, SDLK_X));
    EXPECT_EQ(key_names(keys.keys(KeyAction::kJoystick1Fire)), "X, Right Shift");

    // The action's own second key changes places with the first.
    ASSERT_TRUE(keys.assign(KeyAction::kJoystick1Fire, SDLK_RSHIFT));
    EXPECT_EQ(key_names(keys.keys(KeyAction::kJoystick1Fire)), "Right Shift, X");

    // A second key of another action: that action keeps its first key and takes ours second.
    ASSERT_TRUE(keys.assign(KeyAction::kReset, SDLK_KP_5));
    EXPECT_EQ(key_names(keys.keys(KeyAction::kReset)), "Keypad 5");
    EXPECT_EQ(key_names(keys.keys(KeyAction::kJoystick1Down)), "Down, F5");
    expect_no_doubles(keys);

    // Escape stays the way out of menus and games.
    const KeyBindings before = keys;
    EXPECT_FALSE(keys.assign(KeyAction::kPause, SDLK_ESCAPE));
    EXPECT_FALSE(keys.assign(KeyAction::kPause, 0));
    EXPECT_EQ(keys, before);
}

TEST(KeyBindings, ConsoleKeys) {
    for (SDL_Keycode key :
         {SDLK_SPACE, SDLK_W, SDLK_A, SDLK_0, SDLK_9, SDLK_RETURN, SDLK_PERIOD, SDLK_SLASH}) {
        EXPECT_TRUE(is_console_key(key)) << key_name(key);
    }
    for (SDL_Keycode key : {SDLK_UP, SDLK_KP_8, SDLK_RCTRL, SDLK_F1, SDLK_COMMA, SDLK_KP_ENTER}) {
        EXPECT_FALSE(is_console_key(key)) << key_name(key);
    }
}

TEST(KeyBindings, KeyNamesOfTheSettingsFile) {
    struct Case {
        const char* value;
        bool ok;
        ActionKeys keys;
    };
    const Case cases[] = {
        {"Up", true, {SDLK_UP, 0}},
        {"  up  ", true, {SDLK_UP, 0}},
        {"Up, Keypad 8", true, {SDLK_UP, SDLK_KP_8}},
        {"w", true, {SDLK_W, 0}},
        {",", true, {SDLK_COMMA, 0}},
        {"Keypad ,", true, {SDLK_KP_COMMA, 0}},
        {",, Up", true, {SDLK_COMMA, SDLK_UP}},
        {"Up, Up", true, {SDLK_UP, 0}},
        {"", false, {}},
        {"Fire Button", false, {}},
        {"Up, Nope", false, {}},
        {"Escape", false, {}},
        {"Up, Escape", false, {}},
        {"Up, Down, Left", false, {}},
        // A name must read back as itself: bytes that are not UTF-8, a lone surrogate, a
        // letter outside ASCII only in its own case.
        {"\xC3\xA9", true, {0xE9, 0}},
        {"\xF6 F1", false, {}},
        {"\xED\xA0\x80", false, {}},
        {"Up, \xF6", false, {}},
        {"\xFF", false, {}},
    };
    for (const Case& c : cases) {
        ActionKeys keys{};
        EXPECT_EQ(parse_key_names(c.value, keys), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(keys, c.keys) << c.value;
        }
    }
}

}  // namespace
}  // namespace zelvik
