/*
 * Builds the surprise sheet and its repeated parts in code and wires up the references that the
 * views expect as scene data. BuildInGameSurprise creates the panel, its marker positions, the
 * sliding sheet and the page with its list and buttons. BuildEntry and BuildFlyingPicture are not
 * called directly there but handed over as prefab builders, for list entries and for pictures sent
 * to seats. Objects are switched off before their view component is added, so fields can be filled
 * in first.
 */
#include "table/surprise/SurprisePrefabs.h"

#include "table/surprise/InGameSurprise.h"
#include "table/surprise/PageSurprise.h"
#include "table/surprise/SendSurpriseItem.h"
#include "ui/core/PrefabKit.h"
#include "ui/look/LookArt.h"
#include "ui/look/LookControls.h"
#include "ui/scroll/EnhancedScroll.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>

namespace Com::Ombrix::View::Prefab {

namespace {

using Engine::GameObject;
using Engine::Transform;
using namespace InGame::Suprise;

// An entry holds two cells centred at -90 and 90. At 170 wide they cover -175 to -5 and 5 to 175,
// leaving a gap of 10 between them and a margin of 5 at each side. Change these sizes together
// with the offsets in BuildEntry.
constexpr Engine::Vector2 EntrySize{360, 150};
constexpr Engine::Vector2 CellSize{170, 140};

SurpriseItem* BuildCell(Transform* parent, float x) {
    // The sign of x picks the name: -90 gives SurpriseItem0 and 90 gives SurpriseItem1.
    GameObject* object = Kit::Placed("SurpriseItem" + std::to_string(x < 0 ? 0 : 1), parent, {x, 0}, CellSize);
    // Stays off until SurpriseItem::UpdateData turns it on, so a cell without an item is not seen.
    object->SetActive(false);
    auto* cell = object->AddComponent<SurpriseItem>();
    // The face is the button; the picture and the price sit on it, so a tap anywhere selects.
    EnhancedButton* face = Kit::Button("Select", object->GetTransform(), {0, 0}, CellSize);
    cell->SeclectButton = face;
    cell->SelectObject = face->GetGameObject();
    cell->_selectImg = face->GetGameObject()->GetComponent<Engine::Gui::Image>();
    cell->_normalBGColor = {0.2f, 0.3f, 0.5f, 1};
    cell->_selectedBGColor = {0.9f, 0.6f, 0.1f, 1};
    cell->_normalPriceColor = Engine::Color::White();
    cell->_selectedPriceColor = {0.2f, 0.12f, 0, 1};  // dark on the gold of a selection
    // The picture covers heights -35 to 65 and the price label -67 to -37, so the two do not
    // overlap inside the cell's -70 to 70.
    cell->ItemImage = Kit::Placed("Picture", face->GetTransform(), {0, 15}, {100, 100})->AddComponent<Engine::Gui::RawImage>();
    cell->Price = Kit::Label("Price", face->GetTransform(), {0, -52}, {150, 30});
    cell->Price->SetFontSize(24);
    cell->Price->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    return cell;
}

GameObject* BuildEntry(Transform* parent) {
    GameObject* object = Kit::Placed("SurpriseItemGroup", parent, {0, 0}, EntrySize);
    object->SetActive(false);
    auto* entry = object->AddComponent<SurpriseItemGroup>();
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    // SurpriseItemGroup::GetSize reads these preferred sizes, and PageSurprise::GetSizeItem passes
    // them to the list. Without them the list would not learn the entry's real size.
    element->SetPreferredWidth(EntrySize.x);
    element->SetPreferredHeight(EntrySize.y);
    entry->_layoutElement = element;
    // The order matters: slot 0 of a pair goes to the first cell, so the left one is added first.
    entry->SurpriseItems.emplace_back(BuildCell(object->GetTransform(), -90));
    entry->SurpriseItems.emplace_back(BuildCell(object->GetTransform(), 90));
    return object;
}

GameObject* BuildFlyingPicture(Transform* parent) {
    GameObject* object = Kit::Placed("SendSurpriseItem", parent, {0, 0}, {60, 60});
    object->SetActive(false);
    auto* picture = object->AddComponent<SendSurpriseItem>();
    // The image is a child of its own, so Dispose can shrink it separately from the root that
    // carries the flight and the zoom.
    picture->ItemImage = Kit::Placed("Image", object->GetTransform(), {0, 0}, {60, 60})->AddComponent<Engine::Gui::RawImage>();
    return object;
}

} // namespace

InGameSurprise* BuildInGameSurprise(Transform* parent) {
    GameObject* object = Kit::Placed("InGameSurprise", parent, {0, 0}, {0, 0});
    object->SetActive(false);
    auto* panel = object->AddComponent<InGameSurprise>();
    Transform* root = object->GetTransform();
    // The two markers are 420 apart. With the sheet 380 wide, it covers 10 to 390 at the show
    // position and 430 to 810 at the hide position.
    panel->ShowPosition = Kit::Placed("ShowPosition", root, {200, 0}, {0, 0})->GetTransform();
    panel->HidePosition = Kit::Placed("HidePosition", root, {620, 0}, {0, 0})->GetTransform();
    // Items sent from outside the table come from the top of the screen.
    panel->SendAllPosition = Kit::Placed("SendAllPosition", root, {0, 300}, {0, 0})->GetTransform();
    panel->BaseSendSurpriseItem = Engine::Prefab("SendSurpriseItem", BuildFlyingPicture);

    // Starts at the same place as HidePosition, so the sheet begins hidden; keep the two values
    // equal.
    GameObject* sheet = Kit::Placed("Background", root, {620, 0}, {380, 580});
    sheet->AddComponent<Engine::Gui::Image>()->SetColor({0.12f, 0.16f, 0.26f, 0.95f});
    panel->Background = sheet;
    panel->CloseButton = Look::CloseButton(sheet->GetTransform(), {160, 260}, {44, 44});

    GameObject* pageObject = Kit::Placed("PageSurprise", sheet->GetTransform(), {0, 0}, {380, 580});
    auto* page = pageObject->AddComponent<PageSurprise>();
    // The list covers heights -200 to 240 and the send buttons below it -270 to -220, which leaves
    // 20 between them.
    GameObject* viewport = Kit::Placed("List", pageObject->GetTransform(), {0, 20}, {370, 440});
    viewport->AddComponent<Engine::Gui::Image>()->SetColor({0.93f, 0.94f, 0.97f, 1});
    // Clips entries to the list area. At 150 high with a spacing of 6, two rows take 306 and three
    // take 462, so in a height of 440 the third row is cut slightly.
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    Kit::VerticalListSetup rows;
    rows.spacing = 6;
    rows.childAlignment = Engine::Gui::TextAnchor::UpperCenter;
    Kit::VerticalList(viewport, rows);
    page->Scroll = viewport->AddComponent<Component::Control::Scroll::EnhancedScroll>();
    page->BaseSurpriseItem = Engine::Prefab("SurpriseItemGroup", BuildEntry);
    // Green while the chips cover the send, grey once they do not.
    page->SendButtonNormalSprite = Look::ButtonFace(Look::Tone::Confirm);
    page->SendButtonNoMoneySprite = Look::ButtonFace(Look::Tone::Muted);
    page->SendButton = Look::CaptionButton("SendButton", pageObject->GetTransform(), {-90, -245}, {150, 50},
                                           "SURPRISE_POPUP_SEND", 22);
    page->SendAllButton = Look::CaptionButton("SendAllButton", pageObject->GetTransform(), {90, -245}, {150, 50},
                                              "SURPRISE_POPUP_SEND_ALL", 22);
    // Untinted, so the face's own tone shows.
    for (EnhancedButton* button : {page->SendButton.Get(), page->SendAllButton.Get()})
        if (auto* image = button->GetImage()) image->SetColor(Engine::Color::White());
    panel->BasePageSurprise = page;
    // Switched on last, when the page, the markers and the prefabs are all assigned, so the panel
    // does not go live with empty references.
    object->SetActive(true);
    return panel;
}

} // namespace Com::Ombrix::View::Prefab
