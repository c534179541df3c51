#pragma once

#include <string>
#include <string_view>

namespace Com::Ombrix::Utils {

class NameUtils {
public:
    static constexpr std::string_view _guestPrefix = "Joueur";
    static constexpr std::string_view _guestNameKey = "GUEST_NAME";

    // The name every player record shows: the translated guest name and the account id when the
    // name is empty or holds the server's guest name "Joueur<id>"; else the name itself.
    static std::string CheckName(const std::string& name, int accountId);
};

} // namespace Com::Ombrix::Utils
