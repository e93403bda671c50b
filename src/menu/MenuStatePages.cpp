#include "menu/MenuNames.hpp"
#include "menu/MenuState.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/FontCache.hpp"
#include "resources/TextRegistry.hpp"

#include <SFML/Graphics/Color.hpp>

#include <string>

namespace {
constexpr unsigned TitleSize = LargestCharacterSize;
constexpr unsigned ButtonSize = 32;
constexpr unsigned OptionSize = 28;
constexpr unsigned ApplySize = 22;

// The volume choices run from silence to full in even steps; the game starts at 75.
constexpr int VolumeStep = 5;
constexpr int VolumeMax = 100;
// Must be a multiple of VolumeStep and no more than VolumeMax, as the index of the starting choice
// is found by division.
constexpr int StartVolume = 75;

// One line of a page: its text, where it stands (centred on the menu's middle) and its kind.
struct ElementRow {
    // Serves as the key for the text and for the element's action, so it must differ between rows
    // even where the shown string is the same, as with the two "Options" buttons.
    const char* textName;
    const char* string;
    unsigned characterSize;
    float y;
    int kind;
};

constexpr ElementRow MainRows[] = {
    {textname::MainTitle, "Kelvarin", TitleSize, 160.f, GuiElementKind::Label},
    {textname::Play, "Play", ButtonSize, 375.f, GuiElementKind::Button},
    {textname::MainOptions, "Options", ButtonSize, 475.f, GuiElementKind::Button},
    {textname::MainQuit, "Quit", ButtonSize, 575.f, GuiElementKind::Button},
};

// The order is tied to optionindex: the title is row 0, so Volume, Mute and Fullscreen must stay
// at 1, 2 and 3. A row inserted above them would make applyOptions read the wrong element. The
// strings of the Selector rows are replaced as soon as values are added.
constexpr ElementRow OptionsRows[] = {
    {textname::OptionsTitle, "Options", TitleSize, 160.f, GuiElementKind::Label},
    {textname::Volume, "Volume", OptionSize, 325.f, GuiElementKind::Selector},
    {textname::Mute, "Mute", OptionSize, 405.f, GuiElementKind::Selector},
    {textname::Fullscreen, "Fullscreen", OptionSize, 485.f, GuiElementKind::Selector},
    {textname::Apply, "Apply and Return", ApplySize, 629.f, GuiElementKind::Button},
};

constexpr ElementRow PauseRows[] = {
    {textname::PauseTitle, "Paused", TitleSize, 160.f, GuiElementKind::Label},
    {textname::Resume, "Resume", ButtonSize, 375.f, GuiElementKind::Button},
    {textname::PauseOptions, "Options", ButtonSize, 475.f, GuiElementKind::Button},
    {textname::PauseQuit, "Quit", ButtonSize, 575.f, GuiElementKind::Button},
};

// Every text first, then the page and its elements in table order.
template <std::size_t Count>
void layOutPage(MenuState& menu, const char* pageName, const ElementRow (&rows)[Count]) {
    // Half the logical width, so a menu 1280 wide centres its texts at 640.
    const float centreX = menu.width * 0.5f;
    for (const ElementRow& row : rows) {
        // one-name: PagesFollowTheirLayoutTables -- mull-ignore-next: cxx_remove_void_call
        createText(sf::Color::White, row.string, row.textName, sf::Vector2f(centreX, row.y),
                   asset::FontMain, row.characterSize, TextAlign::Centre);
    }
    // one-name: PagesFollowTheirLayoutTables -- mull-ignore-next: cxx_remove_void_call
    menu.createPage(pageName);
    for (const ElementRow& row : rows) {
        // one-name: PagesFollowTheirLayoutTables -- mull-ignore-next: cxx_remove_void_call
        menu.addElement(pageName, row.kind, row.textName);
    }
}

// The caption goes first because setting it doesn't rewrite the text; the first addValue then
// shows "Mute: Off". Off is index 0 and so the starting choice.
void fillOnOff(GuiElement& selector, const char* caption) {
    // one-name: ConstructionRegistersAndShowsTheMainPage -- mull-ignore-next: cxx_remove_void_call
    selector.setCaption(caption);
    // one-name: ConstructionRegistersAndShowsTheMainPage -- mull-ignore-next: cxx_remove_void_call
    selector.addValue(optionvalue::Off);
    // one-name: OptionsApplyOnlyThroughApplyAndReturn -- mull-ignore-next: cxx_remove_void_call
    selector.addValue(optionvalue::On);
}
} // namespace

// Replaces an existing page of that name, so pointers to its former elements must not be used
// afterwards.
void MenuState::createPage(const std::string& name) {
    pages.insert_or_assign(name, MenuPage());
}

// The order of the calls sets the drawing order, the focus order and the index that element()
// takes. Appending to a deque leaves pointers to earlier elements valid.
void MenuState::addElement(const std::string& pageName, int kind, const std::string& textName) {
    if (MenuPage* target = page(pageName)) {
        target->elements.emplace_back(kind, textName);
    }
}

GuiElement* MenuState::element(const std::string& pageName, int index) {
    MenuPage* found = page(pageName);
    if (found == nullptr || index < 0 || index >= static_cast<int>(found->elements.size())) {
        return nullptr;
    }
    return &found->elements[static_cast<std::size_t>(index)];
}

// Uses find because the map's [] operator would add an empty page for an unknown name.
MenuPage* MenuState::page(const std::string& name) {
    const auto found = pages.find(name);
    return found == pages.end() ? nullptr : &found->second;
}

void MenuState::focusElement(const std::string& pageName, const std::string& textName) {
    if (MenuPage* target = page(pageName)) {
        target->focusElement(textName);
    }
}

void MenuState::showPage(std::string name) {
    // Only pages that exist are shown; the name is taken by value as it may be previousPage.
    if (page(name) == nullptr) {
        return;
    }
    // Opening the options from the pause page leaves "pause_menu" here. On the way back that name
    // is passed in, this line overwrites it with "options_menu", and the copy in name still leads
    // to the pause page.
    previousPage = currentPage;
    currentPage = std::move(name);
}

void MenuState::buildPages() {
    buildMainPage();
    buildOptionsPage();
    buildPausePage();
    // The main page's focus was set by its builder.
    previousPage = currentPage;
    currentPage = pagename::Main;
}

// A new page's focus is 0, which is the title label; this moves it to Play and colours the buttons
// to match.
void MenuState::buildMainPage() {
    layOutPage(*this, pagename::Main, MainRows);
    // one-name: ConstructionRegistersAndShowsTheMainPage -- mull-ignore-next: cxx_remove_void_call
    focusElement(pagename::Main, textname::Play);
}

void MenuState::buildOptionsPage() {
    layOutPage(*this, pagename::Options, OptionsRows);
    if (GuiElement* volume = element(pagename::Options, optionindex::Volume)) {
        // one-name: ConstructionRegistersAndShowsTheMainPage -- mull-ignore-next: cxx_remove_void_call
        volume->setCaption("Volume");
        // Both ends are included: 0, 5, 10 up to 100 make 21 values.
        for (int level = 0; level <= VolumeMax; level += VolumeStep) {
            // one-name: ConstructionRegistersAndShowsTheMainPage -- mull-ignore-next: cxx_remove_void_call
            volume->addValue(std::to_string(level));
        }
        // 75 / 5 = 15, and values[15] is "75". This only sets what the selector shows; the sound
        // volume itself is set when the options are applied.
        volume->setSelected(StartVolume / VolumeStep);
    }
    if (GuiElement* mute = element(pagename::Options, optionindex::Mute)) {
        fillOnOff(*mute, "Mute");
    }
    // Starts on Off, in agreement with the fullscreen flag's initial false, so applying untouched
    // options sends no display change.
    if (GuiElement* screenMode = element(pagename::Options, optionindex::Fullscreen)) {
        fillOnOff(*screenMode, "Fullscreen");
    }
    // one-name: ConstructionRegistersAndShowsTheMainPage -- mull-ignore-next: cxx_remove_void_call
    focusElement(pagename::Options, textname::Volume);
}

// The buttons share the main page's layout but have text names of their own, so Quit here returns
// to the main page instead of closing the game.
void MenuState::buildPausePage() {
    layOutPage(*this, pagename::Pause, PauseRows);
    // one-name: ConstructionRegistersAndShowsTheMainPage -- mull-ignore-next: cxx_remove_void_call
    focusElement(pagename::Pause, textname::Resume);
}
