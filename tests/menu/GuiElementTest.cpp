/*
 * Checks one menu element on its own, with no page or message bus around it. The fixture registers
 * a text, each selector is given only that text's name, and the tests then step it through
 * handleKey, nextValue, previousValue or setSelected. Results are read back from the shared
 * registries: the string shown under the text's name, and whether a sound was registered or is
 * playing. Those registries outlive a single test, so the fixture empties them before and after
 * each one.
 */
#include "menu/GuiElement.hpp"

#include "menu/MenuTestSupport.hpp"
#include "resources/AssetPaths.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace menutest;

namespace {
const char* const SelectorText = "test_selector";

struct GuiElementTest : public ::testing::Test {
    void SetUp() override {
        resetRegistries();
        // A fatal failure in SetUp keeps the test body from running, so a machine without audio
        // reports this one line and not a row of failed sound checks.
        ASSERT_TRUE(audioAvailable()) << "run with ALSOFT_DRIVERS=null";
        createText(sf::Color::White, "Volume", SelectorText, sf::Vector2f(640.f, 325.f),
                   asset::FontMain, 28, TextAlign::Centre);
    }
    void TearDown() override { resetRegistries(); }

    // The options page's volume list: 0 to 100 in fives.
    static GuiElement volumeSelector(int selected) {
        GuiElement selector(GuiElementKind::Selector, SelectorText);
        selector.setCaption("Volume");
        // The index is the level divided by five: 21 values, with 15 standing for 75 and 20, the
        // last index, for 100.
        for (int level = 0; level <= 100; level += 5) {
            selector.addValue(std::to_string(level));
        }
        // Selected only once the list is full, so that index 15 finds its value. The index is
        // passed on unchecked, which the out-of-range test relies on.
        selector.setSelected(selected);
        return selector;
    }
};

TEST_F(GuiElementTest, KindDecidesFocusAndTheElementStartsEmpty) {
    const GuiElement label(GuiElementKind::Label, "a");
    const GuiElement button(GuiElementKind::Button, "b");
    const GuiElement selector(GuiElementKind::Selector, "c");
    EXPECT_FALSE(label.focusable);
    EXPECT_TRUE(button.focusable);
    EXPECT_TRUE(selector.focusable);
    EXPECT_EQ(selector.textName, "c");
    EXPECT_TRUE(selector.caption.empty());
    EXPECT_TRUE(selector.values.empty());
    EXPECT_EQ(selector.selected, 0);
    EXPECT_EQ(selector.selectedValue(), "") << "no value yet, and no out-of-range read";
}

TEST_F(GuiElementTest, SelectorShowsCaptionAndValueCentred) {
    GuiElement selector = volumeSelector(15);
    EXPECT_EQ(shownString(SelectorText), "Volume: 75");
    EXPECT_EQ(selector.selectedValue(), "75");
    const sf::Text text = getText(SelectorText);
    // An origin at half the width makes the position the middle of the line, so x stays 640
    // however long the value is.
    EXPECT_FLOAT_EQ(text.getOrigin().x, text.getLocalBounds().width / 2.f);
    EXPECT_EQ(text.getPosition(), sf::Vector2f(640.f, 325.f));

    // A new caption shows only with the next change of value.
    selector.setCaption("Loudness");
    EXPECT_EQ(shownString(SelectorText), "Volume: 75");
    selector.setSelected(2);
    EXPECT_EQ(shownString(SelectorText), "Loudness: 10");
}

TEST_F(GuiElementTest, AnIndexOutsideTheValuesShowsNoneUntilAStepBringsItBack) {
    // Before the first value, at the end of the list and well past it.
    for (const int index : {-1, 21, 40}) {
        GuiElement selector = volumeSelector(index);
        EXPECT_EQ(selector.selectedValue(), "") << "index " << index;
        EXPECT_EQ(shownString(SelectorText), "Volume: ") << "index " << index;
    }
    // Index 21 is one past the last value. A step forward from it lands on 0 and a step back on
    // index 20, so either way the selector is in range again after one step.
    GuiElement selector = volumeSelector(21);
    selector.nextValue();
    EXPECT_EQ(shownString(SelectorText), "Volume: 0");
    selector.setSelected(21);
    selector.previousValue();
    EXPECT_EQ(shownString(SelectorText), "Volume: 100");
}

TEST_F(GuiElementTest, SelectorWithoutCaptionShowsTheSeparatorAndValue) {
    GuiElement selector(GuiElementKind::Selector, SelectorText);
    selector.addValue("Off");
    EXPECT_EQ(shownString(SelectorText), ": Off");
}

TEST_F(GuiElementTest, ValueStepsWrapBothWays) {
    struct Case {
        int start;
        sf::Keyboard::Key key;
        const char* shown;
        int selected;
    };
    // The first four rows wrap at the ends, the next two step inside the list, and Up and Space
    // must leave the value alone.
    const Case cases[] = {
        {0, sf::Keyboard::Left, "Volume: 100", 20},  {0, sf::Keyboard::A, "Volume: 100", 20},
        {20, sf::Keyboard::Right, "Volume: 0", 0},   {20, sf::Keyboard::D, "Volume: 0", 0},
        {15, sf::Keyboard::Right, "Volume: 80", 16}, {15, sf::Keyboard::Left, "Volume: 70", 14},
        {15, sf::Keyboard::Up, "Volume: 75", 15},    {15, sf::Keyboard::Space, "Volume: 75", 15},
    };
    for (const Case& c : cases) {
        GuiElement selector = volumeSelector(c.start);
        selector.handleKey(keyEvent(c.key));
        EXPECT_EQ(shownString(SelectorText), c.shown) << "from " << c.start << " key " << c.key;
        EXPECT_EQ(selector.selected, c.selected);
    }
}

TEST_F(GuiElementTest, AValueStepEitherWayBeepsAndAKeyReleaseDoesNothing) {
    GuiElement selector = volumeSelector(15);
    selector.handleKey(keyEvent(sf::Keyboard::Right, sf::Event::KeyReleased));
    EXPECT_EQ(selector.selected, 15);
    EXPECT_FALSE(soundRegistered(asset::SoundBeep2));

    for (const sf::Keyboard::Key key : {sf::Keyboard::Right, sf::Keyboard::Left}) {
        // Drops the beep of the previous key, so the check below can pass only on a beep made by
        // this one.
        clearSounds();
        selector.handleKey(keyEvent(key));
        EXPECT_TRUE(isPlaying(asset::SoundBeep2)) << "key " << key;
        EXPECT_FALSE(soundRegistered(asset::SoundBeep)) << "a value step is not a focus move";
    }
}

TEST_F(GuiElementTest, StepsWithoutAChoiceAreSilent) {
    GuiElement button(GuiElementKind::Button, SelectorText);
    GuiElement label(GuiElementKind::Label, SelectorText);
    // With one value there is nothing to step to, so this selector must behave like the button and
    // the label, which have no values at all.
    GuiElement single(GuiElementKind::Selector, SelectorText);
    single.setCaption("Mode");
    single.addValue("Only");
    for (GuiElement* element : {&button, &label, &single}) {
        for (const sf::Keyboard::Key key :
             {sf::Keyboard::Left, sf::Keyboard::Right, sf::Keyboard::A, sf::Keyboard::D}) {
            element->handleKey(keyEvent(key));
        }
        EXPECT_EQ(element->selected, 0);
    }
    EXPECT_FALSE(soundRegistered(asset::SoundBeep2));
    EXPECT_EQ(shownString(SelectorText), "Mode: Only");
}

TEST_F(GuiElementTest, MutedStepsChangeTheValueSilently) {
    setSoundMuted(true);
    GuiElement selector = volumeSelector(15);
    selector.nextValue();
    EXPECT_EQ(shownString(SelectorText), "Volume: 80");
    // Registered but not playing shows that the step did ask for its sound and that muting alone
    // kept it quiet.
    EXPECT_TRUE(soundRegistered(asset::SoundBeep2));
    EXPECT_FALSE(isPlaying(asset::SoundBeep2));
}
} // namespace
