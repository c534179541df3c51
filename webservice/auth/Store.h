#pragma once

namespace Com::Ombrix::WebService::Auth {

// The store codes sent as "store".
struct Store {
    static constexpr int Apple = 0;
    static constexpr int Google = 1;
    static constexpr int Facebook = 3;
    static constexpr int Website = 4;
    static constexpr int Rentabiliweb = 5;
    static constexpr int Others = -1;
};

} // namespace Com::Ombrix::WebService::Auth
