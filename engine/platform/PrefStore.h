#pragma once
// The preference store: named integers and floats kept in prefs.json in the
// player's folder. Changes are written at the end of the frame they happen in.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lex {

// The values one stored preference may take (its slider's or switch's
// range); the game names its own through EngineOptions.
struct PrefRange {
    std::string key;
    float min = 0.0f;
    float max = 1.0f;
    std::optional<float> unset;  // a value outside the range that means "not chosen yet", kept as it is
};

class PrefStore {
public:
    // A preferences file is a few hundred bytes; a bigger one is not read.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

    PrefStore() = default;  // in memory only until Open()
    // Values of these keys are held to their ranges from now on, those read and those set.
    void SetRanges(std::vector<PrefRange> ranges) { _ranges = std::move(ranges); }
    // Reads the file if there is one; a damaged file is logged and set aside.
    // A stored value outside its key's range is brought to the nearest end,
    // and a number that fits neither an int nor a float is dropped, each with
    // one line naming the key.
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
    const PrefRange* RangeOf(const std::string& key) const;
    // value held to key's range, with a line when it moved.
    double Limited(const std::string& key, double value) const;

    std::vector<PrefRange> _ranges;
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
