#pragma once
// The game's configuration: data/config.json as shipped, overlaid by a
// config.json in the player's folder, overlaid by --set KEY=VALUE options.
// Keys are dotted paths into the JSON ("leaderboard.address").
#include "engine/platform/Json.h"

#include <filesystem>
#include <set>
#include <string>

namespace lex {

class Config {
public:
    // A missing user file is normal; a malformed one is logged and skipped.
    void Load(const std::filesystem::path& shippedFile, const std::filesystem::path& userFile);
    // Command-line override; value is read as JSON when it parses, else as text.
    // A key the shipped file does not hold is set all the same, but warned of
    // once (most often it is a typing slip that would otherwise do nothing).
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

    Json _root = Json::object();
    Json _shipped = Json::object();  // the keys the game knows
    std::set<std::string> _warnedKeys;
};

}  // namespace lex
