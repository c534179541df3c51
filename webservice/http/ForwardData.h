#pragma once

#include <any>
#include <optional>
#include <utility>

namespace Com::Ombrix::WebService {

// One value of the caller (an id, a name, a small record) that travels with a request and comes
// back unchanged with its reply.
class ForwardData {
public:
    ForwardData() = default;
    explicit ForwardData(std::any data) : _data(std::move(data)) {}

    const std::any& Get() const { return _data; }

    // Nothing when it holds nothing; throws std::bad_any_cast when it holds another type.
    template <class T>
    std::optional<T> Get() const {
        if (!_data.has_value()) return std::nullopt;
        return std::any_cast<T>(_data);
    }

private:
    std::any _data;
};

} // namespace Com::Ombrix::WebService
