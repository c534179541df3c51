/*
 * Tests an error toast that shows queued texts one after another. A text stays at the front of the
 * queue while it is shown and leaves it when it times out or is closed; then the toast slides out
 * and the next text follows. The tests read the queue directly and let time run to reach each
 * stage of the slide.
 */
#include "ui/core/ErrorMessage.h"

#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

namespace {

using Com::Ombrix::View::EnhancedButton;
using Com::Ombrix::View::ErrorMessage;
using testing::ElementsAre;
using testing::IsEmpty;

class ErrorMessageTest : public Testing::UiScene {
protected:
    ErrorMessageTest() {
        Engine::GameObject* object = Box("ErrorMessage", CanvasRect(), {0, 0}, {800, 600});
        Engine::GameObject* toast = Box("ErrorPosition", object->GetTransform(), {0, 500}, {800, 100});
        Engine::GameObject* close = ImageBox("Close", CanvasRect(), {700, 500}, {100, 100});
        error = object->AddComponent<ErrorMessage>();
        error->ErrorPosition = RectOf(toast);
        error->ContentLabel = toast->AddComponent<Engine::Gui::RichTextLabel>();
        error->CloseButton = close->AddComponent<EnhancedButton>();
        error->CloseButton->SetTargetGraphic(close->GetComponent<Engine::Gui::Image>());
        Run(1);
    }
    // Tells whether the toast object is active, which stays true while it slides out.
    bool Showing() const { return error->ErrorPosition->GetGameObject()->ActiveSelf(); }
    float Y() const { return error->ErrorPosition->AnchoredPosition().y; }

    ErrorMessage* error = nullptr;
};

// A text is dropped only if it equals the last one in the queue. The second "a" goes, but the one
// after "b" stays.
TEST_F(ErrorMessageTest, StartsHiddenAndQueuesATextOnceInARow) {
    EXPECT_FALSE(Showing());
    error->AddMessage("a");
    error->AddMessage("a");
    error->AddMessage("b");
    error->AddMessage("a");
    EXPECT_THAT(error->messages, ElementsAre("a", "b", "a"));
}

TEST_F(ErrorMessageTest, JoinsTheNonEmptyTextsOfAnArray) {
    error->AddMessages({"", "x", "", "y"});
    error->AddMessages({"", ""});
    // The empty texts leave no blank lines, and an array of nothing but empty texts queues
    // nothing.
    EXPECT_THAT(error->messages, ElementsAre("x\ny"));
}

TEST_F(ErrorMessageTest, AShownTextSlidesOutAfterThreeSecondsAndTheToastGoes) {
    error->AddMessage("Wrong e-mail");
    EXPECT_TRUE(Showing());
    EXPECT_EQ(error->ContentLabel->Text(), "Wrong e-mail");
    Run(0.6);
    // Zero is the resting place, reached within 0.6 s of the text being added.
    EXPECT_EQ(Y(), 0);
    // Brings the total to 3.1 s, just past the 3 s a text stays. The queue is already empty, but
    // the toast is still on its way out.
    Run(2.5);
    EXPECT_THAT(error->messages, IsEmpty()) << "slid out 3 s after it was added";
    EXPECT_TRUE(Showing());
    Run(0.6);
    EXPECT_FALSE(Showing());
    // It ends above its resting place, not at it.
    EXPECT_GT(Y(), 0);
}

TEST_F(ErrorMessageTest, TheCloseButtonHidesTheShownTextAndTheNextFollows) {
    error->AddMessage("first");
    Run(0.6);
    // Goes straight into the queue, past AddMessage, while "first" is still showing.
    error->messages.push_back("second");
    EXPECT_TRUE(ui.Tap(*error->CloseButton->GetGameObject()));
    // The tap takes the shown text off the queue at once; the wait below covers the change to the
    // next one.
    EXPECT_THAT(error->messages, ElementsAre("second"));
    Run(0.6);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(error->ContentLabel->Text(), "second");
}

} // namespace
