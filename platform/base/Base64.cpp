/*
 * Converts bytes to Base64 text and back, three bytes to four symbols at a time through a 24-bit
 * group. Decoding is strict: a wrong length, a foreign symbol or misplaced padding gives nullopt,
 * while empty text gives empty bytes.
 */
#include "platform/base/Base64.h"

#include <array>

namespace Base {

namespace {

// A symbol's position is its six-bit value; the decode table is built from this same string.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 marks characters outside the alphabet, '=' among them.
constexpr std::array<int, 256> DecodeTable() {
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < Alphabet.size(); ++i) table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int>(i);
    return table;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 symbols.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = std::uint32_t(bytes[i]) << 16;
        if (n > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
        if (n > 2) group |= bytes[i + 2];
        // n bytes fill n + 1 symbols and the rest is padding, so the single byte "M" becomes
        // "TQ==".
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= n ? Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return text;
}

std::string Base64Encode(std::string_view text) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    static constexpr auto table = DecodeTable();
    std::string symbols;
    for (char c : text)
        if (!IsBlank(c)) symbols += c;
    if (symbols.size() % 4 != 0) return std::nullopt;

    Bytes bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    for (std::size_t i = 0; i < symbols.size(); i += 4) {
        const bool last = i + 4 == symbols.size();
        // Only the last group may be padded, and a '=' in third place counts only if the fourth is
        // one too. Any other '=' meets -1 in the table.
        const int padding = last ? (symbols[i + 3] == '=') + (symbols[i + 2] == '=' && symbols[i + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (int k = 0; k < 4; ++k) {
            const int value = k >= 4 - padding ? 0 : table[static_cast<unsigned char>(symbols[i + static_cast<std::size_t>(k)])];
            if (value < 0) return std::nullopt;
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        // Bits under the padding must be zero, so each byte string has exactly one encoding.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

} // namespace Base
