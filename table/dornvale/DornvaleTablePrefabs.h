#pragma once

namespace Com::Ombrix::Dornvale::View::InGame {
class DornvaleGame;
}

// The parts of the Dornvale table that the framework's table scene leaves to the game.
namespace Com::Ombrix::Dornvale::View::InGame::Prefab {

// Run once from the controller's creation hook, while the scene's views are not started yet: the
// play and pass control, the notices and effects, the card anchors and card template of the card
// manager, and each seat's badges, pass bubble and highlight.
void CompleteDornvaleTable(DornvaleGame& game);

} // namespace Com::Ombrix::Dornvale::View::InGame::Prefab
