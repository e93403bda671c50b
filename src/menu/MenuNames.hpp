#pragma once

// The menu's pages and the texts its actions are keyed on, spelled once.
namespace pagename {
constexpr const char* Main = "main_menu";
constexpr const char* Options = "options_menu";
constexpr const char* Pause = "pause_menu";
} // namespace pagename

namespace textname {
constexpr const char* MainTitle = "mm_title";
constexpr const char* Play = "mm_button_play";
constexpr const char* MainOptions = "mm_button_options";
constexpr const char* MainQuit = "mm_button_quit";

constexpr const char* OptionsTitle = "om_title";
constexpr const char* Volume = "om_volume";
constexpr const char* Mute = "om_mute";
constexpr const char* Fullscreen = "om_fullscreen";
constexpr const char* Apply = "om_apply";

constexpr const char* PauseTitle = "pm_title";
constexpr const char* Resume = "pm_button_resume";
constexpr const char* PauseOptions = "pm_button_options";
constexpr const char* PauseQuit = "pm_button_quit";

constexpr const char* CreditsMadeBy = "san1";
constexpr const char* CreditsAuthor = "san2";
constexpr const char* CreditsFor = "san3";
} // namespace textname

// Where the options page keeps each setting; applying the options reads them back by index.
namespace optionindex {
constexpr int Volume = 1;
constexpr int Mute = 2;
constexpr int Fullscreen = 3;
} // namespace optionindex

// The switches' two values; anything but exactly "Off" counts as on.
namespace optionvalue {
constexpr const char* Off = "Off";
constexpr const char* On = "On";
} // namespace optionvalue
