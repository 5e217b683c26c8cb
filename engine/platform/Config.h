#pragma once
// The game's configuration: data/config.json as shipped, overlaid by a
// config.json in the player's folder, overlaid by --set KEY=VALUE options.
// Keys are dotted paths into the JSON ("leaderboard.address").
#include "engine/platform/Json.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace lex {

class Config {
public:
    // Settings files bigger than this are not read (a real one is a few hundred bytes).
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

    // The built-in values: the whole shipped configuration, so that a missing
    // or broken shipped file loses nothing. Call before Load.
    void SetDefaults(Json defaults);
    // A missing user file is normal; a malformed one is logged and skipped.
    // A layer cannot change the kind of a key the layers below hold (a text,
    // a whole number, true or false, ...): such a value is logged with its
    // key and the kind it must be, and the value below stays.
    void Load(const std::filesystem::path& shippedFile, const std::filesystem::path& userFile);
    // Command-line override; value is read as JSON when it parses, else as text
    // (always as text for a key that holds text). A key the shipped file does
    // not hold is set all the same, but warned of once (most often it is a
    // typing slip that would otherwise do nothing); a value of the wrong kind
    // for a known key is refused as in Load.
    void Set(const std::string& key, const std::string& value);

    const Json* Find(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    bool GetBool(const std::string& key, bool fallback = false) const;

    const Json& All() const { return _root; }

    static Config& Current();
    static void SetCurrent(Config* config);

private:
    static bool Overlay(Json& base, const std::filesystem::path& file, bool required);
    static const Json* FindIn(const Json& root, const std::string& key);

    Json _defaults = Json::object();
    Json _root = Json::object();
    Json _shipped = Json::object();  // the keys the game knows
    std::set<std::string> _warnedKeys;
};

}  // namespace lex
