/*
 * Keeps numeric preferences in a map, filled from a JSON object by Open and written back by Save
 * when something changed. Ranges have to be set before Open for the file's values to be held to
 * them. The setters touch memory and the dirty flag only; disk work waits for Save. Prefs forwards
 * to the current store, or to one without a file, where values last as long as the process.
 */
#include "engine/platform/PrefStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lex {

// Starts from nothing: values held before, saved or not, are discarded. A missing file leaves an
// empty store and is not an error.
void PrefStore::Open(const std::filesystem::path& file) {
    _file = file;
    _values.clear();
    _dirty = false;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::string error;
    const auto text = Files::ReadText(file, &error, MAX_FILE_BYTES);
    // A failed read skips the parser and ends in the same branch as malformed text, with its
    // reason already in error.
    std::optional<Json> json = text ? ParseJson(*text, &error) : std::nullopt;
    if (!json || !json->is_object()) {
        // Keep the damaged file for the player rather than overwrite it.
        auto aside = file;
        // The clock count keeps one set-aside file from replacing an earlier one.
        aside += ".unreadable-" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
        std::filesystem::rename(file, aside, ec);
        Log::Warning("Preferences file '{}' is unreadable ({}); starting with defaults", file.string(),
                     error.empty() ? "not an object" : error);
        return;
    }
    for (const auto& [key, value] : json->items()) {
        // Strings, booleans, null and nested values are skipped, so the next write leaves them
        // out.
        if (!value.is_number()) continue;
        const double read = Limited(key, value.get<double>());
        // What was brought into range or dropped is written back with the next save.
        if (read != value.get<double>()) _dirty = true;
        // The written form decides the type: 3 becomes an int, 3.0 a float, and each getter
        // answers for its own type only.
        if (value.is_number_integer()) {
            // The test is on the limited value: 3000000000 under a range of 0 to 1 is kept as 1,
            // while without a range it falls through and is dropped.
            if (read >= std::numeric_limits<int>::min() && read <= std::numeric_limits<int>::max()) {
                // A whole number beyond double's exact range is out of int's anyway.
                _values[key] = RangeOf(key) ? static_cast<int>(read) : static_cast<int>(value.get<std::int64_t>());
                continue;
            }
        } else if (std::fabs(read) <= std::numeric_limits<float>::max()) {
            _values[key] = static_cast<float>(read);
            continue;
        }
        Log::Warning("Preference '{}' holds {}, too big a number to keep; it is dropped", key, value.dump());
        _dirty = true;
    }
}

// With duplicate keys the first range wins.
const PrefRange* PrefStore::RangeOf(const std::string& key) const {
    for (const PrefRange& range : _ranges) {
        if (range.key == key) return &range;
    }
    return nullptr;
}

double PrefStore::Limited(const std::string& key, double value) const {
    const PrefRange* range = RangeOf(key);
    // With a range of 0 to 1 and unset at -1, a value of -1 stays while -0.5 becomes 0. The clamp
    // below needs min no greater than max.
    if (!range || (range->unset && value == *range->unset)) return value;
    const double limited = std::clamp(value, static_cast<double>(range->min), static_cast<double>(range->max));
    if (limited != value) {
        Log::Warning("Preference '{}' holds {}, outside {} to {}; it is taken as {}", key, value, range->min,
                     range->max, limited);
    }
    return limited;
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
    // A fractional end is cut towards zero: 7 held to a maximum of 1.5 is stored as 1.
    _values[key] = static_cast<int>(Limited(key, value));
    _dirty = true;
}

void PrefStore::SetFloat(const std::string& key, float value) {
    // A float that is not a number would be written as null and lost.
    _values[key] = std::isnan(value) ? 0.0f : static_cast<float>(Limited(key, value));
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
    // A store without a file has nothing to fail at, so it reports success.
    if (!_dirty || _file.empty()) return true;
    Json json = Json::object();
    for (const auto& [key, value] : _values) {
        // Written by held type, so a float of 3 goes out as 3.0 and is read back as a float.
        if (const int* i = std::get_if<int>(&value)) json[key] = *i;
        else json[key] = std::get<float>(value);
    }
    std::string error;
    if (!Files::WriteAtomic(_file, json.dump(2) + "\n", &error)) {
        Log::Warning("Could not save preferences to '{}': {}", _file.string(), error);
        // The values stay in memory, and the next change sends them all out again.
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
