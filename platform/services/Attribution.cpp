/*
 * Makes the in-memory recorder the default attribution service.
 */
#include "platform/services/Attribution.h"

namespace Platform {

template <> std::shared_ptr<Attribution> Service<Attribution>::MakeDefault() {
    return std::make_shared<InMemoryAttribution>();
}

} // namespace Platform
