#pragma once

// What the local world serves, read from its data folder at start, so that a world can be edited
// without a rebuild:
//   world.json          the guest account, the catalogue (variants, bets, chip packs)
//   texts/<locale>.txt  the texts of one locale, one "KEY = text" a line, "\n" for a line break
//   rest/*.json         fixed answers of the REST service, { "METHOD path": { "code": 200, "data": ... } };
//                       within data, {"timeIn": S} stands for the moment S seconds after the request,
//                       in epoch milliseconds, so that a world's deadlines never go stale
// A malformed file stops the world at start with a DataError naming the file and the line, or the
// file and the field for a value of the wrong kind.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace World {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Texts {
    std::string locale;
    std::vector<std::pair<std::string, std::string>> entries;  // in the file's order
};

// One fixed answer: a path below the service's base, as "GET app/account".
struct FixedReply {
    std::string method;
    std::string path;
    int code = 200;
    std::optional<nlohmann::json> data;
};

struct Pack {
    int id = 0;
    int credit = 0;
    double price = 0;
    std::string productId;
};

struct WorldData {
    int accountId = 0;
    std::string accountName;
    int chips = 0;
    // As the service answers them, but for "titles", a variant's title in other locales than its
    // "title"'s, by locale (see VariantsIn).
    nlohmann::json variants;
    nlohmann::json bets;
    // Each bet's variant, by bet id: what a table of that bet deals.
    std::map<int, int> betVariants;
    std::vector<Pack> packs;
    std::vector<Texts> texts;
    std::vector<FixedReply> replies;

    const Texts* TextsOf(const std::string& locale) const;

    // Throws DataError.
    static WorldData Load(const std::filesystem::path& folder);
};

// The variants as the service answers a player who chose `locale`: titled in it where their
// "titles" name it.
nlohmann::json VariantsIn(const nlohmann::json& variants, const std::string& locale);

// `data` with every {"timeIn": S} replaced by the epoch milliseconds of `nowMs` plus S seconds.
nlohmann::json ResolveTimes(const nlohmann::json& data, long long nowMs);

// The texts of one file; `name` is what an error names. Throws DataError.
Texts ParseTexts(const std::string& locale, const std::string& content, const std::string& name);
// A JSON file's value, with the line of a syntax error. Throws DataError.
nlohmann::json ParseJson(const std::string& content, const std::string& name);

} // namespace World
