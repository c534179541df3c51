/*
 * Loads the world's data from a folder and checks it on the way, so that a mistake stops the start
 * with an error naming the file and the place. Load reads world.json first, then the texts of each
 * locale, then the fixed replies; the first fault found throws DataError and no partial data is
 * returned. Two further functions prepare JSON for an answer, by picking a locale's titles and by
 * turning relative times into absolute ones, and leave the loaded data as it was.
 */
#include "world/WorldData.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace World {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Binary mode keeps the bytes as they are, so a Windows line end leaves a '\r' that the line
// parser has to drop. An empty file gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path.string() + ": cannot be read");
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Text of nothing but blanks gives an empty string. Line breaks are not in the set, because
// getline has removed them already.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "\n" stands for a line break and "\\" for a backslash; any other escape is kept as written.
std::string Unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no partner and is kept.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            // Moving past both characters at once keeps an escaped backslash from joining what
            // follows: two backslashes and an n become one backslash and an n, not a line break.
            out += text[++i] == 'n' ? '\n' : '\\';
        } else {
            out += text[i];
        }
    }
    return out;
}

bool IsKey(const std::string& key) {
    // The unsigned type matters: isalnum is undefined for the negative values a plain char can
    // hold for bytes past 127.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        // Parentheses for the client's plural keys, such as DAY(S).
        return std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == '(' || c == ')';
    });
}

// The fields of one JSON object, each error naming the field's place in its file.
class Reader {
public:
    // Keeps a reference, so the JSON value must outlive the reader. Places grow with nesting,
    // which makes a wrong price read like "world.json: /packs/0/price: must be a number".
    Reader(const json& value, std::string place) : _value(value), _place(std::move(place)) {
        if (!_value.is_object()) Fail(_place, "an object");
    }

    const json& Object(const std::string& name) const { return Checked(name, &json::is_object, "an object"); }
    const json& Array(const std::string& name) const { return Checked(name, &json::is_array, "an array"); }
    std::string Text(const std::string& name) const { return Checked(name, &json::is_string, "a text").get<std::string>(); }
    double Number(const std::string& name) const { return Checked(name, &json::is_number, "a number").get<double>(); }
    int Int(const std::string& name) const {
        // A number written as 3.0 is refused, since the parser holds it as a floating-point value.
        return Checked(name, &json::is_number_integer, "a whole number").get<int>();
    }
    std::string Place(const std::string& name) const { return _place + "/" + name; }

    [[noreturn]] static void Fail(const std::string& place, const std::string& kind) {
        throw DataError(place + ": must be " + kind);
    }

private:
    // The test is passed as a pointer to one of json's own is_ methods, so a missing field and one
    // of the wrong kind are told apart in one place. The result refers into the JSON being read.
    const json& Checked(const std::string& name, bool (json::*is)() const noexcept, const char* kind) const {
        const auto found = _value.find(name);
        if (found == _value.end()) throw DataError(Place(name) + ": missing");
        if (!((*found).*is)()) Fail(Place(name), kind);
        return *found;
    }

    const json& _value;
    std::string _place;
};

// The parsed file is local to this function, so whatever is wanted later is copied into the data
// before it returns.
void LoadWorld(WorldData& data, const fs::path& file) {
    const std::string name = file.string();
    const json world = ParseJson(ReadFile(file), name);
    const Reader root(world, name + ": ");
    const Reader account(root.Object("account"), root.Place("account"));
    data.accountId = account.Int("id");
    data.accountName = account.Text("name");
    data.chips = account.Int("chips");
    data.variants = root.Array("variants");
    // A variant's titles in other locales stand in for its title: each must be a text.
    for (std::size_t i = 0; i < data.variants.size(); ++i) {
        // Building the reader is a check in itself: a variant that is no object throws here, even
        // when it has no titles.
        const Reader variant(data.variants[i], root.Place("variants/" + std::to_string(i)));
        if (!data.variants[i].contains("titles")) continue;
        const json& titles = variant.Object("titles");
        const Reader reader(titles, variant.Place("titles"));
        // Called for its check alone; the text is dropped.
        for (const auto& entry : titles.items()) reader.Text(entry.key());
    }
    data.bets = root.Array("bets");
    for (std::size_t i = 0; i < data.bets.size(); ++i) {
        const Reader bet(data.bets[i], root.Place("bets/" + std::to_string(i)));
        // Bets are indexed by id for finding their variant; of two bets with one id, the later
        // wins.
        data.betVariants[bet.Int("id")] = bet.Int("variantId");
    }
    const json& packs = root.Array("packs");
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const Reader pack(packs[i], root.Place("packs/" + std::to_string(i)));
        data.packs.push_back({pack.Int("id"), pack.Int("credit"), pack.Number("price"), pack.Text("productId")});
    }
}

// The caller passes the same `seen` for all files, so that a call answered in one cannot be
// answered again in another.
void LoadReplies(WorldData& data, const fs::path& file, std::set<std::string>& seen) {
    const std::string name = file.string();
    const json replies = ParseJson(ReadFile(file), name);
    if (!replies.is_object()) Reader::Fail(name, "an object of \"METHOD path\" keys");
    for (const auto& [call, reply] : replies.items()) {
        const std::string place = name + ": " + call;
        // "GET shop/top" splits into the method GET and the path shop/top. Without a space the
        // path stays empty, which the check below refuses.
        const auto space = call.find(' ');
        FixedReply fixed;
        fixed.method = call.substr(0, space);
        fixed.path = space == std::string::npos ? "" : call.substr(space + 1);
        static const std::set<std::string> methods{"GET", "POST", "PUT", "DELETE"};
        if (!methods.count(fixed.method) || fixed.path.empty() || fixed.path.front() == '/')
            throw DataError(place + ": a key must read \"METHOD path\", the path without its leading /v1/");
        // The parser has already merged equal keys within one object, so what this finds is a call
        // repeated in another file.
        if (!seen.insert(call).second) throw DataError(place + ": answered twice");
        if (!reply.is_object()) Reader::Fail(place, "an object");
        // Refusing other fields makes a misspelt "code" or "data" an error instead of a reply that
        // quietly lacks it.
        for (const auto& [field, value] : reply.items())
            if (field != "code" && field != "data") throw DataError(place + "/" + field + ": unknown field");
        // Both fields may be left out; the reply then keeps the values it was created with.
        if (const auto code = reply.find("code"); code != reply.end()) {
            if (!code->is_number_integer()) Reader::Fail(place + "/code", "a whole number");
            fixed.code = code->get<int>();
        }
        if (const auto found = reply.find("data"); found != reply.end()) fixed.data = *found;
        data.replies.push_back(std::move(fixed));
    }
}

} // namespace

json VariantsIn(const json& variants, const std::string& locale) {
    json answered = json::array();
    // Each variant is taken by value, so the edits below do not reach the loaded data.
    for (json variant : variants) {
        if (const auto titles = variant.find("titles"); titles != variant.end()) {
            // A locale without a title of its own keeps the variant's plain one. The lookup relies
            // on LoadWorld having checked that titles is an object of texts.
            if (const auto title = titles->find(locale); title != titles->end()) variant["title"] = *title;
            // The table is removed whether or not the locale was found, so the answer carries a
            // single title.
            variant.erase("titles");
        }
        answered.push_back(std::move(variant));
    }
    return answered;
}

// Rebuilds the value recursively with every relative time replaced, so that a stored reply can be
// answered with times counted from now.
json ResolveTimes(const json& data, long long nowMs) {
    if (data.is_object()) {
        // The object must hold a numeric timeIn, in seconds, and nothing else; with a second field
        // it is copied as ordinary data. {"timeIn": 1.5} at 1000 ms becomes the number 2500.
        if (data.size() == 1 && data.contains("timeIn") && data["timeIn"].is_number())
            return nowMs + static_cast<long long>(data["timeIn"].get<double>() * 1000);
        json resolved = json::object();
        for (const auto& [key, value] : data.items()) resolved[key] = ResolveTimes(value, nowMs);
        return resolved;
    }
    if (data.is_array()) {
        json resolved = json::array();
        for (const auto& value : data) resolved.push_back(ResolveTimes(value, nowMs));
        return resolved;
    }
    return data;
}

Texts ParseTexts(const std::string& locale, const std::string& content, const std::string& name) {
    Texts texts{locale, {}};
    std::set<std::string> keys;
    std::istringstream lines(content);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Skipped lines are counted too, so that the number in an error matches the file.
        ++number;
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        const auto where = name + ": line " + std::to_string(number) + ": ";
        // Searched in the untrimmed line, so that "KEY = " with its last blank is a key with empty
        // text. The first match splits the line: "A = b = c" gives the key A and the text "b = c".
        const auto equals = line.find(" = ");
        if (equals == std::string::npos) throw DataError(where + "expected KEY = text");
        const std::string key = Trim(line.substr(0, equals));
        if (!IsKey(key)) throw DataError(where + "the key \"" + key + "\" holds other than letters, digits, _ . - ( )");
        if (!keys.insert(key).second) throw DataError(where + "the key " + key + " is given twice");
        std::string text = line.substr(equals + 3);
        // The text is not trimmed, so its outer blanks survive; just the '\r' of a Windows line
        // end is taken off.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        texts.entries.emplace_back(key, Unescape(text));
    }
    return texts;
}

// Turns the parser's byte position into a line number, which is easier to find in an editor.
json ParseJson(const std::string& content, const std::string& name) {
    try {
        return json::parse(content);
    } catch (const json::parse_error& error) {
        // The position counts from 1 and can lie one past the end when the input stops too early,
        // so it is capped at the size.
        const auto end = std::min<std::size_t>(error.byte, content.size());
        const auto line = 1 + std::count(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(end ? end - 1 : 0), '\n');
        std::string what = error.what();
        // nlohmann's own text ends with the part worth reading.
        if (const auto colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
        throw DataError(name + ": line " + std::to_string(line) + ": " + what);
    }
}

// Null when the locale has no texts. The pointer leads into the list and holds while the list is
// unchanged.
const Texts* WorldData::TextsOf(const std::string& locale) const {
    for (const auto& entry : texts)
        if (entry.locale == locale) return &entry;
    return nullptr;
}

WorldData WorldData::Load(const fs::path& folder) {
    if (!fs::is_directory(folder)) throw DataError(folder.string() + ": no such folder");
    WorldData data;
    LoadWorld(data, folder / "world.json");

    // Sorted, so that the world answers alike on every machine.
    const auto filesIn = [](const fs::path& dir, const std::string& extension) {
        std::vector<fs::path> files;
        // A missing folder gives no files rather than an error, so "rest" may be absent; for
        // "texts" the check for an empty list below catches it.
        if (fs::is_directory(dir))
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    };
    // The file's name without its extension is the locale: de.txt holds the texts of "de".
    for (const auto& file : filesIn(folder / "texts", ".txt"))
        data.texts.push_back(ParseTexts(file.stem().string(), ReadFile(file), file.string()));
    if (data.texts.empty()) throw DataError((folder / "texts").string() + ": no texts/<locale>.txt file");
    std::set<std::string> seen;
    for (const auto& file : filesIn(folder / "rest", ".json")) LoadReplies(data, file, seen);
    return data;
}

} // namespace World
