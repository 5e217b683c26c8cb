#pragma once
// The preference store: named integers and floats kept in prefs.json in the
// player's folder. Changes are written at the end of the frame they happen in.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace lex {

class PrefStore {
public:
    PrefStore() = default;  // in memory only until Open()
    // Reads the file if there is one; a damaged file is logged and set aside.
    void Open(const std::filesystem::path& file);

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const { return _values.count(key) > 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes now if anything changed. Returns false when the write failed.
    bool Save();
    bool Dirty() const { return _dirty; }

private:
    using Value = std::variant<int, float>;
    std::filesystem::path _file;
    std::map<std::string, Value> _values;
    bool _dirty = false;
};

// Game code's view of the running engine's preferences.
class Prefs {
public:
    static int GetInt(const std::string& key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static float GetFloat(const std::string& key, float fallback = 0.0f) { return Store().GetFloat(key, fallback); }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }

    static PrefStore& Store();
    static void SetCurrent(PrefStore* store);
};

}  // namespace lex
