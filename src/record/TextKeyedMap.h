#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lunvexa {

// Hashes a question text's bytes, so a map keyed by text is searched with a view, not a copy.
struct TextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// A value for each question, known by its question text's bytes: the question's identity.
template <typename Value> using TextKeyedMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

} // namespace lunvexa
