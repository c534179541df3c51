#pragma once

namespace Com::Ombrix::View {

// What the no-connection popup says: the connection is lost, or the service is under maintenance.
enum class NoConnectionPopupType : int {
    NoConnection = 0,
    Maintence = 1,
};

} // namespace Com::Ombrix::View
