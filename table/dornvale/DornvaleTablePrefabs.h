#pragma once

namespace Engine {
class GameObject;
class Transform;
}
namespace Com::Ombrix::Dornvale::View::InGame {
class DornvaleGame;
}

// The parts of the Dornvale table that the framework's table scene leaves to the game.
namespace Com::Ombrix::Dornvale::View::InGame::Prefab {

// Run once from the controller's creation hook, while the scene's views are not started yet: the
// play and pass control, the notices and effects, the card anchors and card template of the card
// manager, and each seat's badges, pass bubble and highlight.
void CompleteDornvaleTable(DornvaleGame& game);

// The table chat in the framework's place: the side panel with its emoji grid and preset
// sentences, the swipe strip, the bubbles over the seats, and the framework's chat button driving
// them. The framework's own chat panel and bubbles are switched off before they wake.
void CompleteDornvaleChat(DornvaleGame& game);

// Views of the table chat and invitations that no panel of the table places yet: a text bubble,
// a seat's message widget holding every emoji, and a line of two friend slots.
Engine::GameObject* BuildTextChatItem(Engine::Transform* parent);
Engine::GameObject* BuildEmojiIngame(Engine::Transform* parent);
Engine::GameObject* BuildInviteFriendItemGroup(Engine::Transform* parent);

// The emojis of the table chat, by the name their text and sound go by.
inline constexpr const char* EMOJI_NAMES[] = {"smile", "laugh", "cry", "angry", "love",
                                             "cool", "wow", "sleep", "thumb", "clap"};
// The preset sentence an emoji stands for is its index plus this.
inline constexpr int EMOJI_FIRST_ID = 1001;

} // namespace Com::Ombrix::Dornvale::View::InGame::Prefab
