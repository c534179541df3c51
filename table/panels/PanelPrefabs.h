#pragma once

namespace Engine {
class Transform;
}
namespace Com::Ombrix::View::InGame {
class EndGamePanel;
}

// The builders of the table panels that a table places itself.
namespace Com::Ombrix::View::Prefab {

// The end-of-game panel over the whole table: four player rows, the result, the rating and chip
// changes, and the arena's five-step ladder, which shows instead of the changes after an arena game.
InGame::EndGamePanel* BuildEndGamePanel(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Prefab
