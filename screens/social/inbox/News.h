/*
 * Declares the news tab, its row, the popup for a single news entry, and the functions that read a
 * news target. The page acts as the scroll's delegate: it creates rows, answers for their type and
 * size, and hands each an entry by index. The row opens the popup with a copy of its news, and
 * both resolve targets through OpenTarget. Page, row and popup each keep their own copies and
 * learn of changes from the news module, by its events or by asking it.
 */
#pragma once

#include "screens/social/inbox/NotificationPage.h"

#include "core/port/PopupName.h"
#include "ui/popup/BasePopup.h"
#include "ui/scroll/EnhancedScroll.h"
#include "ui/widgets/TabGroup.h"

#include "platform/base/DateTime.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include "webservice/news/News.h"

#include <optional>
#include <string>

namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}
namespace Engine::Gui {
class ScrollRect;
}

namespace Com::Ombrix::View::Popup::Inbox::News {

// The prefix sets the kind of target and is stripped before the rest is used. News data carries
// these strings, so changing one here stops existing targets from being recognised.
inline constexpr const char* _popupPrefix = "popup:";
inline constexpr const char* _linkPrefix = "link:";
inline constexpr int DAYS_IN_WEEK = 7;

// A popup named by a news target: a member name in exact case or its number, else the same with
// every "Popup" removed; None when neither names one.
PopupName ParseTargetPopup(const std::string& name);
// Opens what a news target names: a popup, or an address in the browser. False when it names
// neither kind.
bool OpenTarget(const std::string& target);
// The time left until `end`: weeks from seven days on, otherwise days, or the text for over.
std::string RemainingTime(const Base::DateTime& end, const Base::DateTime& now);

// A row of the news list.
class NewsItem final : public BaseView, public Scroll::IEnhancedScrollItem {
public:
    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    // Qualified so that the BaseView version is called; the bare name would recurse.
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override {}
    void Dispose() override;
    Scroll::ItemType GetType() const override { return typeid(NewsItem); }

    void UpdateData(const WebService::News::News& newsData, bool isOdd);
    void SetHasRead(bool hasRead);
    // Reads the layout element and needs no news, so it works on a fresh copy that was never
    // filled.
    Engine::Vector2 GetSize();

    Engine::Ref<EnhancedButton> SeeMoreButton;
    Engine::Ref<Engine::Gui::RichTextLabel> _openButtonText;
    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<Engine::Gui::RichTextLabel> _summaryComponent;
    // Shown while the news is unread, despite the names.
    Engine::Ref<Engine::GameObject> HasReadMark;
    Engine::Ref<Engine::GameObject> HasReadPadding;
    Engine::Ref<Engine::GameObject> StartDate;
    Engine::Ref<Engine::Gui::RichTextLabel> _startDay;
    Engine::Ref<Engine::GameObject> EndDate;
    Engine::Ref<Engine::Gui::RichTextLabel> _duration;
    Engine::Ref<Engine::GameObject> NewsThumbnail;
    Engine::Ref<View::Component::Control::DownloadableImage> _thumbnail;
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<Engine::Gui::LayoutElement> _layout;

protected:
    // Subscribing happens during Init, so a row that is instantiated but not initialised receives
    // no events.
    void OnInit() override { AddEvent(); }
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnClickOpen(const void* sender, const ClickArgs& e);
    void OnReadNews(const void* sender, const WebService::News::ReadNewsEventArgs& e);

    // Empty until the first UpdateData; clicks and read events are ignored while it is.
    std::optional<WebService::News::News> _newsData;
    int _index = 0;
    Engine::Vector2 _itemSize{};
};

// The inbox's news tab.
class NewsPage final : public View::Component::Tab::TabContent, public Scroll::IEnhancedScrollDelegate {
public:
    void Show() override;
    void Hide() override;
    // Takes the module's current list and announces its length to the scroll. Show calls it, and
    // so do the module's events.
    void UpdateViewData();

    Scroll::IEnhancedScrollItem* CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType type) override;
    // The index is ignored because the list holds a single kind of row.
    Scroll::ItemType GetType(Scroll::EnhancedScroll&, int) override { return typeid(NewsItem); }
    void SetData(Scroll::EnhancedScroll& scroll, Scroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(Scroll::EnhancedScroll& scroll, int indexData) override;

    Engine::Ref<Scroll::EnhancedScroll> MainScroll;
    Engine::Prefab BaseNewsItem;

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    // The arguments are unused, which lets one handler serve three events: the full list is taken
    // again whatever changed.
    void OnLoadNewsComplete(const void*, const Base::EventArgs&) { UpdateViewData(); }

    // A snapshot rather than a live view, so the scroll's indexes stay valid until the next
    // UpdateViewData.
    std::vector<WebService::News::News> _news;
    // Empty means not measured yet. A stored zero counts as measured, unlike in NewsItem, where
    // zero leads to another reading.
    std::optional<Engine::Vector2> _itemSize;
};

} // namespace Com::Ombrix::View::Popup::Inbox::News

namespace Com::Ombrix::View::Popup {

// One news in full, with its picture, dates and the button that follows its target.
class NewsPopup final : public BasePopup {
public:
    PopupName Name() const override { return PopupName::News; }

    // Scrolls the body text, and is set back to position 1 when news is shown, so a position left
    // from earlier news does not carry over.
    Engine::Ref<Engine::Gui::ScrollRect> MainScroll;
    Engine::Ref<View::Component::Control::DownloadableImage> _downloadImage;
    Engine::Ref<Engine::GameObject> Background;
    Engine::Ref<Engine::Gui::RichTextLabel> _title;
    Engine::Ref<Engine::Gui::RichTextLabel> _content;
    Engine::Ref<Engine::Gui::RichTextLabel> _openButtonText;
    Engine::Ref<EnhancedButton> OpenButton;
    // Holds the open button and is hidden for news without a target.
    Engine::Ref<Engine::GameObject> Footer;
    Engine::Ref<Engine::GameObject> StartDate;
    Engine::Ref<Engine::Gui::RichTextLabel> _startDate;
    Engine::Ref<Engine::GameObject> EndDate;
    Engine::Ref<Engine::Gui::RichTextLabel> _endDate;
    Engine::Ref<Engine::GameObject> _date;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnClickOpenButton(const void* sender, const EnhancedButton::PointerEventDataEventArgs& e);

    // The copy being shown, or empty when the popup was opened without news. Its read flag can lag
    // behind the module's, so OnHide asks the module first.
    std::optional<WebService::News::News> _news;
};

} // namespace Com::Ombrix::View::Popup

namespace Com::Ombrix::View::Popup::Inbox::News {

// The page builder takes a size and returns the page itself, while the other two follow the
// parent-in, root-object-out shape that Engine::Prefab is given for the row.
NewsPage* BuildNewsPage(Engine::Transform* parent, Engine::Vector2 size);
Engine::GameObject* BuildNewsItem(Engine::Transform* parent);
Engine::GameObject* BuildNewsPopup(Engine::Transform* parent);

} // namespace Com::Ombrix::View::Popup::Inbox::News
