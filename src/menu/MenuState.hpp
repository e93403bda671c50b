#pragma once

#include "entities/Tween.hpp"
#include "menu/MenuPage.hpp"
#include "messaging/Receiver.hpp"
#include "screens/State.hpp"

#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Event.hpp>

#include <array>
#include <map>
#include <string>

class MessageBus;

// The menu screen: the credits intro, then the main, options and pause pages, driven by
// keyboard and controller. Everything outside the menu is asked for by message.
class MenuState : public State, public Receiver {
public:
    MenuState(StateManager* manager, MessageBus* bus, float width, float height);

    void update() override;
    void draw(sf::RenderTarget& target) override;
    bool receive(Message& message) override;

    void activate();
    void back();
    void openMainPage(bool switchPage);
    void openOptionsPage();
    void openPausePage(bool switchPage);
    void applyOptions();

    // Page registry. Names that match no page or element are ignored (lookups give null).
    void createPage(const std::string& name);
    void addElement(const std::string& pageName, int kind, const std::string& textName);
    GuiElement* element(const std::string& pageName, int index);
    MenuPage* page(const std::string& name);
    void focusElement(const std::string& pageName, const std::string& textName);
    void showPage(std::string name);
    void buildPages();
    void buildMainPage();
    void buildOptionsPage();
    void buildPausePage();

    MessageBus* bus;
    std::map<std::string, MenuPage> pages;
    std::string currentPage;
    std::string previousPage;
    bool stickYLatched = false;
    bool stickXLatched = false;
    bool dpadYLatched = false;
    bool dpadXLatched = false;
    sf::View view;
    float width;
    float height;
    bool fullscreen = false;
    bool introActive = true;
    int introFrame = 0;
    int introLength;
    // One slide-in per credits line.
    std::array<Tween, 3> introTweens;

private:
    void createCredits();
    void startIntroTweens();
    void moveCreditsLine(int frame);
    void playIntroSound(int frame) const;

    void onKeyPressed(const sf::Event& event);
    void onButtonPressed(const sf::Event& event);
    void onJoystickMoved(const sf::Event& event);
    // Ends the intro if it still runs; true when it did, so the input does nothing more.
    bool skipIntro();
    void moveFocusByStick(bool forward);
    void stepValueByStick(bool forward);

    // The actions behind the elements and the back key.
    void startPlay();
    void resumePlay();
    void closeGame();
    void applyAndReturn();
    void leaveOptions();
    void openMainPageSwitching();

    void applyVolume();
    void applyMute();
    void applyDisplayMode();
    void sendMessage(const char* name);
};
