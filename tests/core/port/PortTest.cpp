#include "core/port/Port.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class IGreeter {
public:
    virtual int Greet() const = 0;

protected:
    ~IGreeter() = default;
};

class Greeter final : public IGreeter {
public:
    int Greet() const override { return 7; }
};

using GreeterPort = Com::Ombrix::Core::Port<IGreeter>;

// The implementation comes and goes with the layer above; callers below only ever see it or null.
TEST(PortTest, AnswersWithTheImplementationWhileItLivesAndNullBeforeAndAfter) {
    EXPECT_EQ(GreeterPort::Instance(), nullptr) << "nothing provided yet";
    auto greeter = std::make_unique<Greeter>();
    GreeterPort::Provide([&greeter]() -> IGreeter* { return greeter.get(); });
    ASSERT_NE(GreeterPort::Instance(), nullptr);
    EXPECT_EQ(GreeterPort::Instance()->Greet(), 7);
    greeter.reset();
    EXPECT_EQ(GreeterPort::Instance(), nullptr) << "the implementation is gone";
    GreeterPort::Provide({});
    EXPECT_EQ(GreeterPort::Instance(), nullptr);
}

} // namespace
