/*
 * Makes command objects and runs a hook on each one before the caller receives it. The factory in
 * the inner namespace creates the object and passes it to a stored callback; the outer factory
 * wraps that one and supplies a callback that sends the command through the container's injection.
 */
#pragma once

#include "core/di/Container.h"

#include <functional>
#include <memory>
#include <utility>

namespace Com::Ombrix::Core::Command {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

template <class T>
class IInjectableCommand : public ICommand {
public:
    virtual void Inject(T dependency) = 0;
};

template <class T>
class IInjectableCommandWithStruct : public ICommand {
public:
    virtual void Inject(const T& dependency) = 0;
};

// Makes commands and passes each new one to an optional callback.
class CommandFactory {
public:
    using OnNewCommand = std::function<void(const std::shared_ptr<ICommand>&)>;

    explicit CommandFactory(OnNewCommand onNewCommand = {}) : _onNewCommand(std::move(onNewCommand)) {}

    template <class T>
    std::shared_ptr<T> Build() {
        return Made(std::make_shared<T>());
    }
    template <class T, class TDependency>
    std::shared_ptr<T> Build(TDependency dependency) {
        // T takes the dependency in its constructor, so it has it before the callback sees the
        // command.
        return Made(std::make_shared<T>(std::move(dependency)));
    }

private:
    template <class T>
    std::shared_ptr<T> Made(std::shared_ptr<T> command) {
        if (_onNewCommand) _onNewCommand(command);
        return command;
    }

    OnNewCommand _onNewCommand;
};

} // namespace Com::Ombrix::Core::Command

namespace Com::Ombrix::Core {

// Makes commands and injects each through the container.
class CommandFactory {
public:
    // The callback receives a plain ICommand, so the container finds its injectable interfaces by
    // dynamic cast at run time.
    explicit CommandFactory(std::shared_ptr<IContainer> container)
        : _container(std::move(container)),
          _commandFactory([this](const std::shared_ptr<Command::ICommand>& command) { _container->Inject(command); }) {}
    // The callback captures this object's address; a copied one would still point at the source
    // object, so copying is ruled out.
    CommandFactory(const CommandFactory&) = delete;
    CommandFactory& operator=(const CommandFactory&) = delete;

    const std::shared_ptr<IContainer>& container() const { return _container; }

    template <class T>
    std::shared_ptr<T> Build() {
        return _commandFactory.Build<T>();
    }

private:
    std::shared_ptr<IContainer> _container;
    Command::CommandFactory _commandFactory;
};

} // namespace Com::Ombrix::Core
