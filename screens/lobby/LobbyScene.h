#pragma once

namespace Engine {
class GameObject;
}

namespace Com::Ombrix::Dornvale::View::Intro {

class DornvaleIntro;

// The lobby as the home scene holds it: its canvas with the background, the main menu (variant
// chooser, bet carousel, side menu), the two bars and the swipe area, wired to the lobby view.
// The first lobby keeps itself across scene loads; the copy of a later home scene removes itself.
DornvaleIntro* BuildLobby();

// The start-up cover over the lobby: it takes every touch until the first loads have reported,
// while its picture fades out. One lives for the application's life.
Engine::GameObject* BuildSplash();

// Both, as the home scene places them.
void BuildHomeScene();

} // namespace Com::Ombrix::Dornvale::View::Intro
