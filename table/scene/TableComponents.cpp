/*
 * Chooses the table's picture and logo once, when each component starts, from what the game and
 * table modules say at that moment. Nothing here listens for later changes, so the modules must
 * hold their state before Start runs.
 */
#include "table/scene/TableComponents.h"

#include "table/TableModules.h"

#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/table/TableManager.h"

namespace Com::Ombrix::Fx {

void RevolutionFx::SetText(const std::string& text) {
    if (_revolutionTxt) _revolutionTxt->SetText(text);
}

} // namespace Com::Ombrix::Fx

namespace Com::Ombrix::View {

void ChangeTableBySpecial::Start() {
    if (!_image) return;
    const auto game = InGame::Module<Smartfox::Game::Common::BaseGameManager>();
    const auto table = InGame::Module<Smartfox::Table::TableManager>();
    // The order settles overlaps: offline wins over everything, and a special table inside an
    // arena gets the special picture.
    if (game && game->IsOffline) _image->SetSprite(_normal);
    else if (table && table->IsSpecialTable()) _image->SetSprite(_special);
    else if (table && table->HasJoinedArena) _image->SetSprite(_arena);
    else _image->SetSprite(_normal);
}

void ChangeTableLogo::Start() {
    if (!_image) return;
    const auto table = InGame::Module<Smartfox::Table::TableManager>();
    _image->SetSprite(table && table->HasJoinedArena ? _arenaLogo : _normalLogo);
    // Must follow SetSprite, as the size is taken from the picture just set.
    _image->SetNativeSize();
}

} // namespace Com::Ombrix::View
