/*
 * Shows news as a scrolling list and as a full popup, and reports to the news module what has been
 * read. The page copies the module's list and serves it to the scroll by index, and a row fills
 * itself from one entry. A click opens the popup or follows the entry's target; the module's read
 * event then comes back to the rows, and the matching one drops its unread marks. Targets are text
 * with a prefix, which OpenTarget resolves for row and popup alike. The builders at the end create
 * the objects and fill in the references that the methods use.
 */
#include "screens/social/inbox/News.h"

#include "screens/social/inbox/InboxModules.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/utils/StringUtils.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/PicturePrefabs.h"
#include "ui/popup/PopupManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Com::Ombrix::View::Popup::Inbox::News {

namespace {

using Helper::AnalyticsHelper;

// Matches the part at any position, so a prefix counts even when other text stands before it.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A missing object is skipped, so a row or popup built without some part still works with the
// parts it has.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string StartText(const Base::DateTime& start) { return start.ToString("dd/MM/yyyy"); }

// The popup number or exact member name; None when it names no popup.
PopupName ReadPopupName(const std::string& name) {
    // This check has to come first: an empty string also passes the digits test below, and
    // std::stoi would throw on it.
    if (name.empty()) return PopupName::None;
    if (name.find_first_not_of("0123456789") == std::string::npos) {
        // Four digits at most keeps the value at 9999 or below, so std::stoi cannot overflow and
        // throw. "12345" gives None.
        if (name.size() > 4) return PopupName::None;
        const auto popup = static_cast<PopupName>(std::stoi(name));
        // A number that belongs to no member has an empty name, which is how it is told from a
        // real popup.
        return std::string(ToString(popup)).empty() ? PopupName::None : popup;
    }
    // There is no table from name to number, so the numbers 1 to 255 are tried in turn. A member
    // numbered 256 or higher can be reached by its number but not by its name.
    for (int number = 1; number < 256; ++number) {
        const auto popup = static_cast<PopupName>(number);
        if (name == ToString(popup)) return popup;
    }
    return PopupName::None;
}

} // namespace

// The name is tried unchanged first, so a member whose own name contains "Popup" still wins.
// "NewsPopup" matches nothing if no member has that name, and is then read again as "News".
PopupName ParseTargetPopup(const std::string& name) {
    const PopupName popup = ReadPopupName(name);
    return popup != PopupName::None ? popup : ReadPopupName(ReplaceAll(name, "Popup", ""));
}

// The popup prefix is tested first, so a target holding both prefixes is treated as a popup. For
// "popup:News" the prefix is removed and "News" is looked up. The result true tells the caller
// that the target was of a known kind, which is what lets a row mark its news as read; it does not
// report whether a popup appeared.
bool OpenTarget(const std::string& target) {
    if (Contains(target, _popupPrefix)) {
        if (auto* popups = PopupManager::Instance()) popups->ShowPopup(ParseTargetPopup(ReplaceAll(target, _popupPrefix, "")));
        return true;
    }
    if (Contains(target, _linkPrefix)) {
        Engine::Application::OpenURL(ReplaceAll(target, _linkPrefix, ""));
        return true;
    }
    return false;
}

// Partial units are rounded up, so 10 days is 10 / 7 = 1.43 and shows as 2 weeks, while 6.5 days
// shows as 7 days. Rounding up gives a single week just at exactly 7 days, which is why the
// singular is chosen by equality. An end equal to or before `now` gives the text for over.
std::string RemainingTime(const Base::DateTime& end, const Base::DateTime& now) {
    double days = (end - now).TotalDays();
    if (days >= DAYS_IN_WEEK)
        return fmt::format("{0} {1}", std::ceil(days / DAYS_IN_WEEK),
                           Lang(days == DAYS_IN_WEEK ? "PROFILE_POPUP_STATISTICS_WEEK" : "PROFILE_POPUP_STATISTICS_WEEKS"));
    if (days > 0) {
        // Less than a day is raised to exactly 1 so that the equality test below picks the
        // singular: 0.2 days reads as 1 day, and 1.5 days as 2 days.
        days = std::max(days, 1.0);
        return fmt::format("{0} {1}", std::ceil(days),
                           Lang(days == 1 ? "PROFILE_POPUP_STATISTICS_DAY" : "PROFILE_POPUP_STATISTICS_DAYS"));
    }
    return Lang("INBOX_POPUP_DURATION_OVER");
}

// ---- NewsItem

void NewsItem::OnAddEvent() {
    // These subscriptions must mirror those in OnRemoveEvent. The module's event reaches beyond
    // this row, so a handler left behind would still point at the row after it is gone.
    if (SeeMoreButton) SeeMoreButton->ClickHandler.Add(this, &NewsItem::OnClickOpen);
    if (auto news = NewsModule()) news->ReadNewsHandler.Add(this, &NewsItem::OnReadNews);
}

void NewsItem::OnRemoveEvent() {
    if (SeeMoreButton) SeeMoreButton->ClickHandler.Remove(this, &NewsItem::OnClickOpen);
    if (auto news = NewsModule()) news->ReadNewsHandler.Remove(this, &NewsItem::OnReadNews);
}

// The picture is reset while its component still exists; after that the whole game object goes,
// not just this component.
void NewsItem::Dispose() {
    if (_thumbnail) _thumbnail->Reset();
    Engine::Object::Destroy(GetGameObject());
}

Engine::Vector2 NewsItem::GetSize() {
    // A size of zero in both directions means not measured yet. If the layout element itself
    // reports zero, it is simply asked again on the next call.
    if ((_itemSize.x == 0 && _itemSize.y == 0) && _layout)
        _itemSize = {_layout->PreferredWidth(), _layout->PreferredHeight()};
    return _itemSize;
}

// Both objects mark unread news, hence the inverted flag.
void NewsItem::SetHasRead(bool hasRead) {
    SetShown(HasReadMark, !hasRead);
    SetShown(HasReadPadding, !hasRead);
}

// A row can be filled again with different news, so parts that depend on the entry are set in both
// directions, shown as well as hidden. The news is copied because the page replaces its own list
// on a refresh.
void NewsItem::UpdateData(const WebService::News::News& newsData, bool isOdd) {
    SetShown(NewsThumbnail, true);
    _newsData = newsData;
    if (_background) {
        Engine::Color color = _background->Color();
        // Just the alpha changes, so the background keeps the tint given by the builder. The page
        // passes true for even indexes, which makes row 0 filled and row 1 transparent.
        color.a = isOdd ? 1.0f : 0.0f;
        _background->SetColor(color);
    }
    SetText(_title, Utils::StringUtils::CutDownTextByLength(newsData.Title, 50, "...", true));
    SetText(_summaryComponent, newsData.Summary);
    SetHasRead(newsData.HasRead);

    // Content takes priority over the target: news with both gets the see-more button, and its
    // target is followed from the popup instead. News without content needs a target with a known
    // prefix to get a button; otherwise it is marked as read below.
    bool markRead = false;
    const char* caption = nullptr;
    if (!newsData.Content.empty()) caption = "NEWS_ITEM_SEE_MORE_BUTTON";
    else if (newsData.Target.empty()) markRead = true;
    else if (Contains(newsData.Target, _popupPrefix)) caption = "NEWS_POPUP_BUTTON_OPEN_POPUP";
    else if (Contains(newsData.Target, _linkPrefix)) caption = "NEWS_POPUP_BUTTON_OPEN_LINK";
    else markRead = true;
    // The caption decides both visibility and text. Without one the button is hidden, and its old
    // text stays but is not seen.
    if (SeeMoreButton) SeeMoreButton->GetGameObject()->SetActive(caption != nullptr);
    if (caption) SetText(_openButtonText, Lang(caption));

    SetShown(StartDate, newsData.StartTime.has_value());
    if (newsData.StartTime) SetText(_startDay, StartText(*newsData.StartTime));
    SetShown(EndDate, newsData.EndTime.has_value());
    // The remaining time is worked out when the row is filled and does not count down by itself;
    // it changes on the next fill.
    if (newsData.EndTime) SetText(_duration, RemainingTime(*newsData.EndTime, Base::DateTime::Now()));
    if (newsData.Thumbnail.empty()) SetShown(NewsThumbnail, false);
    else if (_thumbnail) _thumbnail->DownloadImage(newsData.Thumbnail);

    // Nothing to open: the news has been seen by being listed. Last, since the read event reaches
    // this row again.
    if (markRead)
        if (auto news = NewsModule()) news->Read(newsData.Id);
}

void NewsItem::OnClickOpen(const void*, const ClickArgs&) {
    if (!_newsData) return;
    // Works on a copy because the calls below can reach this row again: Read leads to OnReadNews,
    // which changes _newsData. The id passed to Read thus stays that of the news that was clicked.
    const WebService::News::News news = *_newsData;
    if (!news.Content.empty()) {
        if (auto* popups = PopupManager::Instance()) popups->ShowPopup(PopupName::News, news);
    } else if (news.Target.empty() || !OpenTarget(news.Target)) {
        return;
    }
    if (auto module = NewsModule()) module->Read(news.Id);
}

// Every listening row gets the event, so the id picks out the one concerned. It updates its own
// copy and the marks without going through UpdateData, which would call Read again for news that
// has nothing to open.
void NewsItem::OnReadNews(const void*, const WebService::News::ReadNewsEventArgs& e) {
    if (_newsData && e.NewsId == _newsData->Id) {
        _newsData->MarkAsRead();
        SetHasRead(true);
    }
}

// ---- NewsPage

void NewsPage::Show() {
    TabContent::Show();
    if (MainScroll) {
        // The page must be set as the delegate before UpdateViewData announces a row count,
        // because the scroll gets its rows, data and sizes from the delegate.
        MainScroll->Init(this);
        MainScroll->SetScrollNormalizedPosition(1);
    }
    UpdateViewData();
}

void NewsPage::Hide() {
    TabContent::Hide();
    if (MainScroll) MainScroll->ClearAll();
}

// Loading, publishing and unpublishing share one handler, since the page answers each of them by
// taking the full list again.
void NewsPage::OnAddEvent() {
    if (auto news = NewsModule()) {
        news->LoadNewsCompleteHandler.Add(this, &NewsPage::OnLoadNewsComplete);
        news->PublishNewsHandler.Add(this, &NewsPage::OnLoadNewsComplete);
        news->UnpublishNewsHandler.Add(this, &NewsPage::OnLoadNewsComplete);
    }
}

void NewsPage::OnRemoveEvent() {
    if (auto news = NewsModule()) {
        news->LoadNewsCompleteHandler.Remove(this, &NewsPage::OnLoadNewsComplete);
        news->PublishNewsHandler.Remove(this, &NewsPage::OnLoadNewsComplete);
        news->UnpublishNewsHandler.Remove(this, &NewsPage::OnLoadNewsComplete);
    }
}

void NewsPage::UpdateViewData() {
    const auto news = NewsModule();
    // The list is replaced before the new count is announced, because SetData and GetSizeItem look
    // up their indexes in _news. Without a module the list becomes empty and the count is 0.
    _news = news ? news->News() : std::vector<WebService::News::News>{};
    if (MainScroll) MainScroll->SetSizeData(static_cast<int>(_news.size()));
}

Scroll::IEnhancedScrollItem* NewsPage::CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType) {
    Engine::GameObject* object = Engine::Object::Instantiate(BaseNewsItem, scroll.GetTransform());
    auto* item = object ? object->GetComponent<NewsItem>() : nullptr;
    // Init leads to the row's OnInit, where it subscribes to its events, so a row returned without
    // it would ignore clicks and read events. A prefab without a NewsItem component gives null.
    if (item) item->Init();
    return item;
}

void NewsPage::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    // An index outside the current list is ignored, and the row keeps what it showed before.
    if (indexData < 0 || indexData >= static_cast<int>(_news.size())) return;
    if (auto* row = dynamic_cast<NewsItem*>(&item)) row->UpdateData(_news[static_cast<std::size_t>(indexData)], indexData % 2 == 0);
}

Engine::Vector2 NewsPage::GetSizeItem(Scroll::EnhancedScroll&, int indexData) {
    if (indexData < 0 || indexData >= static_cast<int>(_news.size())) return {};
    if (!_itemSize) {
        // Zero is stored before the attempt, so if the copy or its component is missing, the
        // measurement is not repeated on each call. With the template below the result is 740 by
        // 150, used for every row.
        _itemSize = Engine::Vector2{};
        if (Engine::GameObject* copy = Engine::Object::Instantiate(BaseNewsItem, GetTransform())) {
            if (auto* item = copy->GetComponent<NewsItem>()) _itemSize = item->GetSize();
            // The copy was made just for measuring and is removed at once instead of lingering
            // under the page. Init is not called on it, so it has no subscriptions to undo.
            Engine::Object::DestroyImmediate(copy);
        }
    }
    return *_itemSize;
}

} // namespace Com::Ombrix::View::Popup::Inbox::News

namespace Com::Ombrix::View::Popup {

using namespace Inbox::News;

void NewsPopup::OnInit() {
    BasePopup::OnInit();
    if (OpenButton) OpenButton->ClickHandler.Add(this, &NewsPopup::OnClickOpenButton);
}

void NewsPopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackNewsOpenScreen();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. That matters
    // because OpenTarget can open this popup by name without handing it any news. Clearing _news
    // then keeps the button and OnHide from acting on news left from an earlier showing.
    const auto* news = std::any_cast<WebService::News::News>(&Data());
    if (!news) {
        _news.reset();
        return;
    }
    _news = *news;
    SetText(_title, news->Title.empty() ? Inbox::Lang("NEWS_POPUP_TITLE") : news->Title);
    SetText(_content, news->Content);
    SetShown(Footer, !news->Target.empty());
    if (!news->Target.empty())
        SetText(_openButtonText, Inbox::Lang(Contains(news->Target, _popupPrefix) ? "NEWS_POPUP_BUTTON_OPEN_POPUP"
                                                                                   : "NEWS_POPUP_BUTTON_OPEN_LINK"));
    SetShown(StartDate, news->StartTime.has_value());
    if (news->StartTime) SetText(_startDate, StartText(*news->StartTime));
    SetShown(EndDate, news->EndTime.has_value());
    if (news->EndTime) SetText(_endDate, RemainingTime(*news->EndTime, Base::DateTime::Now()));
    // The dates share one parent, which is shown when at least one of them exists.
    SetShown(_date, news->StartTime || news->EndTime);
    if (MainScroll) MainScroll->SetVerticalNormalizedPosition(1);
    SetShown(Background, !news->Image.empty());
    if (!news->Image.empty() && _downloadImage) _downloadImage->DownloadImage(news->Image);
}

void NewsPopup::OnClickOpenButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_news) {
        // The prefixes are tested in the same order as in OpenTarget, so what is tracked agrees
        // with what is opened. The popup is hidden afterwards even when there is no news.
        if (Contains(_news->Target, _popupPrefix)) Helper::AnalyticsHelper::Instance().TrackNewsClickOpenPopup();
        else if (Contains(_news->Target, _linkPrefix)) Helper::AnalyticsHelper::Instance().TrackNewsClickOpenLink();
        OpenTarget(_news->Target);
    }
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, true, true);
}

void NewsPopup::OnHide() {
    BasePopup::OnHide();
    // The module's own flag: the row that opened this news has marked it read already.
    if (auto news = Inbox::NewsModule(); news && _news) {
        const auto all = news->News();
        const auto shown = std::find_if(all.begin(), all.end(), [this](const auto& item) { return item.Id == _news->Id; });
        // The module's entry decides when it is found. The popup's copy is made before the row
        // calls Read, so it can still say unread; using it here would report the same news twice.
        // It serves as a fallback when the news is no longer in the module's list.
        if (shown != all.end() ? !shown->HasRead : !_news->HasRead) news->Read(_news->Id);
    }
    if (_downloadImage) _downloadImage->Reset();
}

} // namespace Com::Ombrix::View::Popup

namespace Com::Ombrix::View::Popup::Inbox::News {

namespace {

using Engine::GameObject;
using Engine::Transform;
using Kit::Label;
using Kit::Placed;

// Returns the label it was given, so that creating and aligning fit in one expression.
Engine::Gui::RichTextLabel* Left(Engine::Gui::RichTextLabel* label) {
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleLeft);
    return label;
}

// A row's date, in one line that fills its box.
Engine::Gui::RichTextLabel* Date(Transform* parent) {
    Engine::Gui::RichTextLabel* label = Left(Label("Text", parent, {0, 0}, {200, 36}));
    label->SetFontSize(28);
    return label;
}

// Gives back two things: the inner button as the result and its label through `caption`. The label
// reference is needed later, because the text depends on the news being shown.
EnhancedButton* CaptionedButton(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                                Engine::Ref<Engine::Gui::RichTextLabel>& caption) {
    EnhancedLabelButton* button = Kit::LabelledButton(name, parent, position, size);
    caption = button->Label();
    return button->Button.Get();
}

} // namespace

GameObject* BuildNewsItem(Transform* parent) {
    // Offsets are measured from the row's centre, so x runs from -370 to 370. The thumbnail spans
    // -355 to -235, the texts -220 to 180 and the button 210 to 360. Changing Width means checking
    // these by hand.
    constexpr float Width = 740, Height = 150;
    GameObject* object = GameObject::Create<Engine::Gui::RectTransform>("NewsItem", parent);
    Kit::RectOf(object)->SetSizeDelta({Width, Height});
    auto* row = object->AddComponent<NewsItem>();
    row->_background = object->AddComponent<Engine::Gui::Image>();
    row->_background->SetColor({0.9f, 0.93f, 0.98f, 1});
    // The background takes no pointer hits, so it does not get in the way of input meant for other
    // objects.
    row->_background->SetRaycastTarget(false);
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    // GetSize reads these two values, so they are what the page reports to the scroll as the row
    // size.
    element->SetPreferredWidth(Width);
    element->SetPreferredHeight(Height);
    row->_layout = element;
    Transform* t = object->GetTransform();
    row->NewsThumbnail = Placed("Thumbnail", t, {-295, 0}, {120, 120});
    row->_thumbnail = Component::Prefabs::BuildDownloadableImage(row->NewsThumbnail->GetTransform(), {120, 120});
    row->HasReadMark = Placed("HasReadMark", t, {-352, 58}, {16, 16});
    row->HasReadMark->AddComponent<Engine::Gui::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    row->HasReadPadding = Placed("HasReadPadding", t, {-368, 0}, {4, Height});
    row->HasReadPadding->AddComponent<Engine::Gui::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    row->_title = Left(Label("Title", t, {-20, 45}, {400, 44}));
    row->_summaryComponent = Left(Label("Summary", t, {-20, 0}, {400, 44}));
    row->StartDate = Placed("StartDate", t, {-120, -45}, {200, 36});
    row->_startDay = Date(row->StartDate->GetTransform());
    row->EndDate = Placed("EndDate", t, {85, -45}, {200, 36});
    row->_duration = Date(row->EndDate->GetTransform());
    row->SeeMoreButton = CaptionedButton("SeeMoreButton", t, {285, 0}, {150, 60}, row->_openButtonText);
    return object;
}

NewsPage* BuildNewsPage(Transform* parent, Engine::Vector2 size) {
    GameObject* object = Placed("NewsPage", parent, {0, 0}, size);
    auto* page = object->AddComponent<NewsPage>();
    page->MainScroll = BuildInboxList(object->GetTransform(), "Scroll");
    // The row template is given as a builder function, so no row exists until the page
    // instantiates one.
    page->BaseNewsItem = Engine::Prefab("NewsItem", BuildNewsItem);
    return page;
}

// Heights are fixed offsets from the centre: the title ends at 207 above the picture's top at 205,
// the text runs from 45 to -145, and the dates from -150 to -190. Hiding the picture or the footer
// leaves a gap, as nothing moves up.
GameObject* BuildNewsPopup(Transform* parent) {
    auto* popup = Kit::ClosablePopup<NewsPopup>("NewsPopup", parent, {760, 560});
    Transform* content = Kit::Content(popup);
    popup->_title = Label("Title", content, {0, 235}, {600, 56});
    popup->Background = Placed("Picture", content, {0, 130}, {700, 150});
    popup->_downloadImage = Component::Prefabs::BuildDownloadableImage(popup->Background->GetTransform(), {700, 150});
    GameObject* text = Placed("Text", content, {0, -50}, {700, 190});
    auto* scroll = text->AddComponent<Engine::Gui::ScrollRect>();
    auto* body = Kit::RectOf(Placed("Content", text->GetTransform(), {0, 0}, {700, 190}));
    scroll->SetContent(body);
    scroll->SetHorizontal(false);
    popup->MainScroll = scroll;
    popup->_content = Left(Label("Body", body, {0, 0}, {700, 190}));
    popup->_date = Placed("Dates", content, {0, -170}, {700, 40});
    // Both dates sit under _date, so hiding that parent hides them together. The open button
    // depends on Footer in the same way.
    popup->StartDate = Placed("StartDate", popup->_date->GetTransform(), {-180, 0}, {320, 40});
    popup->_startDate = Label("Text", popup->StartDate->GetTransform(), {0, 0}, {320, 40});
    popup->EndDate = Placed("EndDate", popup->_date->GetTransform(), {180, 0}, {320, 40});
    popup->_endDate = Label("Text", popup->EndDate->GetTransform(), {0, 0}, {320, 40});
    popup->Footer = Placed("Footer", content, {0, -235}, {700, 76});
    popup->OpenButton = CaptionedButton("OpenButton", popup->Footer->GetTransform(), {0, 0}, {280, 64}, popup->_openButtonText);
    // The close button is moved behind its siblings in order, so that they are not drawn over it.
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Inbox::News
