#include "engine/platform/PrefStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

#include <chrono>

namespace lex {

void PrefStore::Open(const std::filesystem::path& file) {
    _file = file;
    _values.clear();
    _dirty = false;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::string error;
    const auto text = Files::ReadText(file, &error);
    std::optional<Json> json = text ? ParseJson(*text, &error) : std::nullopt;
    if (!json || !json->is_object()) {
        // Keep the damaged file for the player rather than overwrite it.
        auto aside = file;
        aside += ".unreadable-" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
        std::filesystem::rename(file, aside, ec);
        Log::Warning("Preferences file '{}' is unreadable ({}); starting with defaults", file.string(),
                     error.empty() ? "not an object" : error);
        return;
    }
    for (const auto& [key, value] : json->items()) {
        if (value.is_number_integer()) _values[key] = value.get<int>();
        else if (value.is_number_float()) _values[key] = value.get<float>();
    }
}

int PrefStore::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return fallback;  // a float under that name is not an int, as in most engines
}

float PrefStore::GetFloat(const std::string& key, float fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

void PrefStore::SetInt(const std::string& key, int value) {
    _values[key] = value;
    _dirty = true;
}

void PrefStore::SetFloat(const std::string& key, float value) {
    _values[key] = value;
    _dirty = true;
}

void PrefStore::DeleteKey(const std::string& key) {
    if (_values.erase(key)) _dirty = true;
}

void PrefStore::DeleteAll() {
    _values.clear();
    _dirty = true;
}

bool PrefStore::Save() {
    if (!_dirty || _file.empty()) return true;
    Json json = Json::object();
    for (const auto& [key, value] : _values) {
        if (const int* i = std::get_if<int>(&value)) json[key] = *i;
        else json[key] = std::get<float>(value);
    }
    std::string error;
    if (!Files::WriteAtomic(_file, json.dump(2) + "\n", &error)) {
        Log::Warning("Could not save preferences to '{}': {}", _file.string(), error);
        _dirty = false;  // one line per change, not one per frame
        return false;
    }
    _dirty = false;
    return true;
}

namespace {
PrefStore* g_prefs = nullptr;
}

PrefStore& Prefs::Store() {
    static PrefStore memoryOnly;
    return g_prefs ? *g_prefs : memoryOnly;
}

void Prefs::SetCurrent(PrefStore* store) { g_prefs = store; }

}  // namespace lex
