/*
 * Checks how a page of elements moves its focus and shows it. Each test builds a page whose kinds
 * are given as a list, sets a starting focus by name and sends key events or calls the focus
 * methods. The outcome is visible in three places: the page's focus index, the colours of the
 * registered texts, and the sound registered, where one beep stands for a focus move and another
 * for a value step. Element names follow their index, so a test can turn a number into a name and
 * back.
 */
#include "menu/MenuPage.hpp"

#include "menu/MenuTestSupport.hpp"
#include "resources/AssetPaths.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace menutest;

namespace {
// Labels are made yellow so a test sees that focus never recolours them.
const sf::Color LabelColour = sf::Color::Yellow;

struct MenuPageTest : public ::testing::Test {
    void SetUp() override {
        resetRegistries();
        ASSERT_TRUE(audioAvailable()) << "run with ALSOFT_DRIVERS=null";
    }
    void TearDown() override { resetRegistries(); }

    // A page of the given kinds, texts named "e0", "e1", ...
    static MenuPage makePage(const std::vector<int>& kinds) {
        MenuPage page;
        // Element i gets the text "e" plus i at y = 100 * i, so {L, S, B} gives e0, e1 and e2 at
        // 0, 100 and 200. The text is created before the element that refers to it by name.
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const std::string name = "e" + std::to_string(i);
            const sf::Color colour =
                kinds[i] == GuiElementKind::Label ? LabelColour : sf::Color::White;
            createText(colour, name, name, sf::Vector2f(640.f, 100.f * static_cast<float>(i)),
                       asset::FontMain, 32, TextAlign::Centre);
            page.elements.emplace_back(kinds[i], name);
        }
        return page;
    }

    // Exactly the focused element red, other focusable ones white, labels untouched.
    static void expectHighlight(const MenuPage& page) {
        for (std::size_t i = 0; i < page.elements.size(); ++i) {
            const GuiElement& element = page.elements[i];
            // The label case comes first because the focus index may rest on a label, as it does
            // at 0 on a page of labels, and that label must still keep its own colour.
            const sf::Color expected = !element.focusable                  ? LabelColour
                                       : static_cast<int>(i) == page.focus ? sf::Color::Red
                                                                           : sf::Color::White;
            EXPECT_EQ(shownColour(element.textName), expected) << "element " << i;
        }
    }
};

constexpr int L = GuiElementKind::Label;
constexpr int B = GuiElementKind::Button;
constexpr int S = GuiElementKind::Selector;

TEST_F(MenuPageTest, FocusSkipsLabelsAndWraps) {
    struct Case {
        std::vector<int> kinds;
        int start;
        sf::Keyboard::Key key;
        int focus;
    };
    // Take {L, S, L, B, L} from 3 with Down: 4 is a label, the search wraps to 0, another label,
    // and stops at 1, the selector.
    const Case cases[] = {
        // The main page's shape: a title over three buttons.
        {{L, B, B, B}, 1, sf::Keyboard::Down, 2},
        {{L, B, B, B}, 1, sf::Keyboard::S, 2},
        {{L, B, B, B}, 3, sf::Keyboard::Down, 1},
        {{L, B, B, B}, 1, sf::Keyboard::Up, 3},
        {{L, B, B, B}, 2, sf::Keyboard::W, 1},
        // Labels inside the page and at its end.
        {{L, S, L, B, L}, 1, sf::Keyboard::Down, 3},
        {{L, S, L, B, L}, 3, sf::Keyboard::Down, 1},
        {{L, S, L, B, L}, 1, sf::Keyboard::Up, 3},
        {{L, S, L, B, L}, 3, sf::Keyboard::Up, 1},
        // An untitled page: its first element takes the focus as any other.
        {{B, B, B}, 2, sf::Keyboard::Down, 0},
        {{B, B, B}, 0, sf::Keyboard::Up, 2},
        // Two elements, the fewest that move the focus at all.
        {{B, B}, 0, sf::Keyboard::Down, 1},
        {{B, B}, 1, sf::Keyboard::Down, 0},
        {{B, B}, 0, sf::Keyboard::Up, 1},
        // A single focusable element comes back to itself.
        {{L, B}, 1, sf::Keyboard::Down, 1},
        {{L, B}, 1, sf::Keyboard::Up, 1},
    };
    for (const Case& c : cases) {
        // Every case reuses the names e0, e1 and so on, and the beep of the case before would
        // still be registered, so both are cleared first.
        resetRegistries();
        MenuPage page = makePage(c.kinds);
        // Setting the focus by name makes no sound, so the beep checked below comes from the key.
        page.focusElement("e" + std::to_string(c.start));
        page.handleEvent(keyEvent(c.key));
        EXPECT_EQ(page.focus, c.focus) << "from " << c.start << " key " << c.key;
        expectHighlight(page);
        EXPECT_TRUE(isPlaying(asset::SoundBeep)) << "a focus move beeps, even onto itself";
    }
}

TEST_F(MenuPageTest, OneElementPageAndOtherKeysDoNotMove) {
    // The count of all elements decides here, not that of focusable ones: a lone button stays
    // silent, while a label with one button beeps as the focus returns to itself.
    MenuPage single = makePage({B});
    single.focusElement("e0");
    single.handleEvent(keyEvent(sf::Keyboard::Down));
    single.handleEvent(keyEvent(sf::Keyboard::Up));
    EXPECT_EQ(single.focus, 0);
    EXPECT_FALSE(soundRegistered(asset::SoundBeep));

    MenuPage page = makePage({L, B, B});
    page.focusElement("e1");
    // Down would move the focus if pressed, so its release shows that the event type is looked at
    // as well as the key.
    page.handleEvent(keyEvent(sf::Keyboard::Down, sf::Event::KeyReleased));
    page.handleEvent(keyEvent(sf::Keyboard::Return));
    page.handleEvent(keyEvent(sf::Keyboard::Left));
    EXPECT_EQ(page.focus, 1);
    EXPECT_FALSE(soundRegistered(asset::SoundBeep));
}

TEST_F(MenuPageTest, SideKeysStepTheFocusedSelectorWithoutMovingFocus) {
    MenuPage page = makePage({L, S, B});
    page.elements[1].setCaption("Mute");
    page.elements[1].addValue("Off");
    page.elements[1].addValue("On");
    page.focusElement("e1");
    // Off is index 0 and On is index 1, so one step to the right must show On. The value beep
    // without the focus beep shows which of the two actions ran.
    page.handleEvent(keyEvent(sf::Keyboard::Right));
    EXPECT_EQ(page.focus, 1);
    EXPECT_EQ(shownString("e1"), "Mute: On");
    EXPECT_TRUE(isPlaying(asset::SoundBeep2));
    EXPECT_FALSE(soundRegistered(asset::SoundBeep));
}

TEST_F(MenuPageTest, FocusElementByNameRecoloursSilently) {
    MenuPage page = makePage({L, B, S, B});
    page.focusElement("e2");
    EXPECT_EQ(page.focus, 2);
    ASSERT_NE(page.focusedElement(), nullptr);
    EXPECT_EQ(page.focusedElement()->textName, "e2");
    expectHighlight(page);
    EXPECT_FALSE(soundRegistered(asset::SoundBeep));

    // An unknown name keeps the focus index but highlights nothing.
    page.focusElement("E2");
    EXPECT_EQ(page.focus, 2);
    // Checked text by text because expectHighlight would want e2 red for a focus of 2, and here
    // the index and the highlight part ways.
    EXPECT_EQ(shownColour("e1"), sf::Color::White);
    EXPECT_EQ(shownColour("e2"), sf::Color::White);
    EXPECT_EQ(shownColour("e3"), sf::Color::White);
    EXPECT_EQ(shownColour("e0"), LabelColour);
}

TEST_F(MenuPageTest, PagesWithNothingToFocusStaySafe) {
    // The focus search would otherwise never end on a page of labels.
    MenuPage labels = makePage({L, L});
    labels.focusNext();
    labels.focusPrevious();
    labels.handleEvent(keyEvent(sf::Keyboard::Down));
    EXPECT_EQ(labels.focus, 0);
    EXPECT_EQ(shownColour("e0"), LabelColour);
    EXPECT_EQ(shownColour("e1"), LabelColour);

    // On an empty page the index is 0 with no element behind it, so code that wants the focused
    // element has to test focusedElement() for null. The Left key below would otherwise reach for
    // an element that is not there.
    MenuPage empty;
    empty.focusNext();
    empty.focusPrevious();
    empty.handleEvent(keyEvent(sf::Keyboard::Left));
    EXPECT_EQ(empty.focusedElement(), nullptr);
    EXPECT_EQ(empty.focus, 0);
}

TEST_F(MenuPageTest, MutedFocusMovesAreSilent) {
    setSoundMuted(true);
    MenuPage page = makePage({L, B, B});
    page.focusElement("e1");
    page.focusNext();
    EXPECT_EQ(page.focus, 2);
    // The move still asks for its beep, and muting stops it from playing.
    EXPECT_TRUE(soundRegistered(asset::SoundBeep));
    EXPECT_FALSE(isPlaying(asset::SoundBeep));
}
} // namespace
