#include "menu/MenuNames.hpp"
#include "menu/MenuState.hpp"

#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "platform/PadButtons.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"

#include <charconv>

namespace {
constexpr unsigned ActivateButton = padbutton::South;
constexpr unsigned BackButton = padbutton::Start;
// A stick push acts past 80 and must come back strictly inside 50 before it acts again.
constexpr float StickPush = 80.f;
constexpr float StickRest = 50.f;

// Turns a stream of stick positions into single steps. The positions 85, 60, 90, 40, 85 act on the
// first and the last only: 60 is not yet at rest, so 90 is still the same push, and 40 releases
// the latch. The gap between the two limits keeps a stick trembling near 80 from repeating. A
// swing straight from 90 to -90 doesn't act either, unless a position near the centre is reported
// in between.
template <typename Act> void latchedPush(bool& latched, float position, Act act) {
    if (position > StickPush || position < -StickPush) {
        if (!latched) {
            latched = true;
            // equivalent: the push is never exactly 80 -- mull-ignore-next: cxx_gt_to_ge
            act(position > StickPush);
        }
    }
    if (position > -StickRest && position < StickRest) {
        latched = false;
    }
}

// Compares the characters, not the pointers, since one side is a std::string.
bool isOn(const std::string& value) {
    return value != optionvalue::Off;
}
} // namespace

bool MenuState::receive(Message& message) {
    if (!active) {
        return false;
    }
    if (message.id == msg::PauseGame.id) {
        // Game, first on the bus, has already made the menu current.
        openPausePage(true);
        return false;
    }
    const bool isInput = message.id == msg::KeyPressed.id || message.id == msg::ButtonPressed.id ||
                         message.id == msg::JoystickMoved.id;
    const sf::Event* event = isInput ? message.getParam<sf::Event>(param::Event) : nullptr;
    if (event == nullptr) {
        return false;
    }
    if (message.id == msg::KeyPressed.id) {
        if (event->key.code == sf::Keyboard::Escape) {
            if (!skipIntro()) {
                back();
            }
            // Consumed: the play screen must not see the Escape that resumed it.
            return true;
        }
        onKeyPressed(*event);
    } else if (message.id == msg::ButtonPressed.id) {
        onButtonPressed(*event);
    } else {
        onJoystickMoved(*event);
    }
    return false;
}

// Callers must check the result before acting; otherwise the press that ends the intro would also
// activate Play or close the game, as the main page is already current.
bool MenuState::skipIntro() {
    if (!introActive) {
        return false;
    }
    introActive = false;
    return true;
}

void MenuState::onKeyPressed(const sf::Event& event) {
    if (event.key.code == sf::Keyboard::Space || event.key.code == sf::Keyboard::Return) {
        if (!skipIntro()) {
            activate();
        }
    }
    // Looked up after the activation: a page just opened gets the same key press.
    if (MenuPage* shown = page(currentPage)) {
        shown->handleEvent(event);
    }
}

// Button presses aren't handed to the page; focus and values are moved with the stick instead.
void MenuState::onButtonPressed(const sf::Event& event) {
    const unsigned button = event.joystickButton.button;
    if (button == ActivateButton) {
        if (!skipIntro()) {
            activate();
        }
    } else if (button == BackButton) {
        if (!skipIntro()) {
            back();
        }
    }
}

void MenuState::onJoystickMoved(const sf::Event& event) {
    // The d-pad walks the menu as the left stick does, each with latches of its own: one is let
    // go while the other is still held.
    struct Walk {
        sf::Joystick::Axis axis;
        bool MenuState::*latch;
        void (MenuState::*act)(bool forward);
    };
    static const Walk Walks[] = {
        {sf::Joystick::Y, &MenuState::stickYLatched, &MenuState::moveFocusByStick},
        {sf::Joystick::X, &MenuState::stickXLatched, &MenuState::stepValueByStick},
        {sf::Joystick::PovY, &MenuState::dpadYLatched, &MenuState::moveFocusByStick},
        {sf::Joystick::PovX, &MenuState::dpadXLatched, &MenuState::stepValueByStick},
    };
    for (const Walk& walk : Walks) {
        if (event.joystickMove.axis == walk.axis) {
            latchedPush(this->*walk.latch, event.joystickMove.position,
                        [this, &walk](bool forward) { (this->*walk.act)(forward); });
        }
    }
}

void MenuState::moveFocusByStick(bool forward) {
    MenuPage* shown = page(currentPage);
    if (shown == nullptr) {
        return;
    }
    if (forward) {
        shown->focusNext();
    } else {
        shown->focusPrevious();
    }
}

// Steps the element directly, past handleKey, which is why the check is repeated here.
void MenuState::stepValueByStick(bool forward) {
    MenuPage* shown = page(currentPage);
    GuiElement* focused = shown != nullptr ? shown->focusedElement() : nullptr;
    // Same rule as the keyboard: only a Selector with a choice steps.
    if (focused == nullptr || !focused->canStepValues()) {
        return;
    }
    if (forward) {
        focused->nextValue();
    } else {
        focused->previousValue();
    }
}

// Matches by text name rather than by position, so rows can be reordered without touching this
// table. A focused Selector has no entry and only clicks. A new button needs a row in its page's
// table and an entry here.
void MenuState::activate() {
    struct ElementAction {
        const char* textName;
        void (MenuState::*run)();
    };
    static const ElementAction Actions[] = {
        {textname::Play, &MenuState::startPlay},
        {textname::MainOptions, &MenuState::openOptionsPage},
        {textname::MainQuit, &MenuState::closeGame},
        {textname::Apply, &MenuState::applyAndReturn},
        {textname::Resume, &MenuState::resumePlay},
        {textname::PauseOptions, &MenuState::openOptionsPage},
        {textname::PauseQuit, &MenuState::openMainPageSwitching},
    };
    // Every activation clicks, whatever the element; the click comes before any mute.
    // one-name: PlayStartsTheGameBeforeTheMenuStandsDown -- mull-ignore-next: cxx_remove_void_call
    playSound(asset::SoundBeep3);
    MenuPage* shown = page(currentPage);
    const GuiElement* focused = shown != nullptr ? shown->focusedElement() : nullptr;
    if (focused == nullptr) {
        return;
    }
    for (const ElementAction& action : Actions) {
        if (focused->textName == action.textName) {
            (this->*action.run)();
            return;
        }
    }
}

// The back action depends on the page alone, whatever has the focus. Leaving the options this way
// skips applyOptions: the chosen values stay on the selectors, but sound and window keep their
// settings until Apply is used.
void MenuState::back() {
    struct PageAction {
        const char* pageName;
        void (MenuState::*run)();
    };
    static const PageAction Actions[] = {
        {pagename::Main, &MenuState::closeGame},
        {pagename::Options, &MenuState::leaveOptions},
        {pagename::Pause, &MenuState::resumePlay},
    };
    for (const PageAction& action : Actions) {
        if (currentPage == action.pageName) {
            (this->*action.run)();
            return;
        }
    }
}

void MenuState::startPlay() {
    // The send, and the screen switch inside it, completes before the menu stands down.
    sendMessage(msg::PlayGame);
    active = false;
}

void MenuState::resumePlay() {
    sendMessage(msg::ResumeGame);
    active = false;
}

void MenuState::closeGame() {
    sendMessage(msg::CloseGame);
}

void MenuState::applyAndReturn() {
    applyOptions();
    leaveOptions();
}

// Switches first, then puts the focus of both possible return pages back on their first button.
// Passing false keeps those two calls from changing the page just shown.
void MenuState::leaveOptions() {
    // one-name: OptionsApplyOnlyThroughApplyAndReturn -- mull-ignore-next: cxx_remove_void_call
    showPage(previousPage);
    openMainPage(false);
    openPausePage(false);
}

void MenuState::openMainPageSwitching() {
    openMainPage(true);
}

void MenuState::openMainPage(bool switchPage) {
    if (switchPage) {
        // one-name: PausePageResumesQuitsAndRemembersWhereItCameFrom -- mull-ignore-next: cxx_remove_void_call
        showPage(pagename::Main);
    }
    // one-name: OptionsApplyOnlyThroughApplyAndReturn -- mull-ignore-next: cxx_remove_void_call
    focusElement(pagename::Main, textname::Play);
}

void MenuState::openOptionsPage() {
    // one-name: OptionsApplyOnlyThroughApplyAndReturn -- mull-ignore-next: cxx_remove_void_call
    showPage(pagename::Options);
    // one-name: OptionsApplyOnlyThroughApplyAndReturn -- mull-ignore-next: cxx_remove_void_call
    focusElement(pagename::Options, textname::Volume);
}

void MenuState::openPausePage(bool switchPage) {
    if (switchPage) {
        // one-name: PausePageResumesQuitsAndRemembersWhereItCameFrom -- mull-ignore-next: cxx_remove_void_call
        showPage(pagename::Pause);
    }
    // one-name: PausePageResumesQuitsAndRemembersWhereItCameFrom -- mull-ignore-next: cxx_remove_void_call
    focusElement(pagename::Pause, textname::Resume);
}

// Each step looks up its own selector and does nothing if it is missing, so one absent setting
// doesn't stop the others.
void MenuState::applyOptions() {
    applyVolume();
    applyMute();
    applyDisplayMode();
}

void MenuState::applyVolume() {
    const GuiElement* volume = element(pagename::Options, optionindex::Volume);
    if (volume == nullptr) {
        return;
    }
    const std::string& text = volume->selectedValue();
    // equivalent: only read after a parse that wrote it -- mull-ignore-next: cxx_init_const
    int level = 0;
    // equivalent: the string's null ends the parse -- mull-ignore-next: cxx_replace_scalar_call
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), level);
    // Text that doesn't start with a number gives an error code, and the volume stays as it was;
    // "75" sets 75.
    if (parsed.ec == std::errc()) {
        setSoundVolume(level);
    }
}

void MenuState::applyMute() {
    if (const GuiElement* mute = element(pagename::Options, optionindex::Mute)) {
        setSoundMuted(isOn(mute->selectedValue()));
    }
}

void MenuState::applyDisplayMode() {
    const GuiElement* screenMode = element(pagename::Options, optionindex::Fullscreen);
    if (screenMode == nullptr) {
        return;
    }
    const bool wanted = isOn(screenMode->selectedValue());
    // The window is only re-created when the mode really changes.
    if (wanted == fullscreen) {
        return;
    }
    Message message(msg::FullscreenChanged);
    message.setParam(param::Value, wanted);
    if (bus != nullptr) {
        bus->send(message);
    }
    // Remembered so that applying again with the same choice sends nothing.
    fullscreen = wanted;
}

// Without a bus the message is dropped silently, and the callers carry on as if it had been sent.
void MenuState::sendMessage(const char* name) {
    if (bus == nullptr) {
        return;
    }
    Message message(name);
    bus->send(message);
}
