/*
 * Builds one JSON tree in layers and answers dotted-key lookups from it. Load starts from the
 * defaults, merges the shipped file and then the user file; Set afterwards changes single keys in
 * that same tree. Load builds the tree anew, so it has to run before Set. Files and Set share one
 * kind check against the value already in the tree, and a refused value leaves its neighbours
 * alone.
 */
#include "engine/platform/Config.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <sstream>

namespace lex {

namespace {

// "a.b" gives two parts and an empty key gives none; one dot at the end adds no part.
std::vector<std::string> SplitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::stringstream in(key);
    for (std::string part; std::getline(in, part, '.');) parts.push_back(part);
    return parts;
}

// A value's kind for the log: as what replaces a known value must be
// (nullptr where anything goes), or as a given value is.
const char* KindName(const Json& value, bool given) {
    switch (value.type()) {
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::string: return "a text";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return given ? "a fractional number" : "a number";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        default: return given ? "null" : nullptr;
    }
}

// Whether given may take known's place: the same kind, a whole number
// standing for a number.
bool Fits(const Json& known, const Json& given) {
    if (!KindName(known, false)) return true;
    if (known.is_number_float()) return given.is_number();
    // True for signed and unsigned alike: the parser stores 5 as unsigned and -1 as signed, so
    // comparing types would refuse -1 in place of 5.
    if (known.is_number_integer()) return given.is_number_integer();
    return known.type() == given.type();
}

// Values are never logged: the code word is a secret.
void LogWrongKind(const std::string& key, const std::string& where, const Json& known, const Json& given) {
    Log::Error("Configuration key '{}' {} must be {}, not {}; it keeps its earlier value", key, where,
               KindName(known, false), KindName(given, true));
}

// Objects merge key by key: {"a":{"b":5}} over {"a":{"b":1,"c":2}} changes b and keeps c, while
// arrays are replaced whole. prefix grows on the way down so that the log can name the full path,
// here a.b. A null cannot erase a known value, as its kind does not fit.
void MergeInto(Json& base, const Json& over, const std::string& prefix, const std::string& where) {
    for (const auto& [key, value] : over.items()) {
        const std::string path = prefix.empty() ? key : prefix + "." + key;
        const auto known = base.find(key);
        if (known == base.end()) {
            base[key] = value;
        } else if (!Fits(*known, value)) {
            LogWrongKind(path, where, *known, value);
        } else if (value.is_object()) {
            MergeInto(*known, value, path, where);
        } else {
            *known = value;
        }
    }
}

}  // namespace

void Config::SetDefaults(Json defaults) { _defaults = defaults.is_object() ? std::move(defaults) : Json::object(); }

// Returns true when the file was merged; when it is missing, unreadable or malformed, base stays
// as it was. required only decides whether a missing file is logged.
bool Config::Overlay(Json& base, const std::filesystem::path& file, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (required) Log::Warning("Configuration file '{}' is missing; using built-in defaults", file.string());
        return false;
    }
    std::string error;
    const auto text = Files::ReadText(file, &error, MAX_FILE_BYTES);
    std::optional<Json> json = text ? ParseJson(*text, &error) : std::nullopt;
    if (!json || !json->is_object()) {
        Log::Error("Configuration file '{}' is malformed ({}); using defaults instead", file.string(),
                   error.empty() ? "not a JSON object" : error);
        return false;
    }
    MergeInto(base, *json, "", "in '" + file.string() + "'");
    return true;
}

void Config::Load(const std::filesystem::path& shippedFile, const std::filesystem::path& userFile) {
    _root = _defaults;
    Overlay(_root, shippedFile, true);
    // Taken before the user file is merged, so a key that stands only there still counts as
    // unknown to Set.
    _shipped = _root;
    if (!userFile.empty()) Overlay(_root, userFile, false);
}

void Config::Set(const std::string& key, const std::string& value) {
    const auto parts = SplitKey(key);
    if (parts.empty()) return;
    if (!FindIn(_shipped, key) && _warnedKeys.insert(key).second) {
        Log::Warning("Unknown configuration key '{}' (not in the shipped config.json); it is set anyway", key);
    }
    const std::string where = "set on the command line";
    Json* node = &_root;
    std::string path;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        path += (i ? "." : "") + parts[i];
        Json& next = (*node)[parts[i]];
        // operator[] has just created a missing step as null, and it becomes an object here; a
        // step holding a plain value stops the walk instead.
        if (next.is_null()) next = Json::object();
        if (!next.is_object()) {
            LogWrongKind(path, where, next, Json::object());
            return;
        }
        node = &next;
    }
    const std::optional<Json> parsed = ParseJson(value);
    // Text that does not parse becomes a string: 5 is a number, hello a text, which a key holding
    // a number then refuses.
    Json given = parsed ? *parsed : Json(value);
    const auto known = node->find(parts.back());
    if (known != node->end()) {
        // --set save.fileName=123 names the file "123".
        if (known->is_string()) given = parsed && parsed->is_string() ? *parsed : Json(value);
        if (!Fits(*known, given)) {
            LogWrongKind(key, where, *known, given);
            return;
        }
        if (known->is_object()) {
            MergeInto(*known, given, key, where);
            return;
        }
    }
    (*node)[parts.back()] = std::move(given);
}

const Json* Config::Find(const std::string& key) const { return FindIn(_root, key); }

// Returns a pointer into root, not a copy, so it must not be kept across a Load or Set. An empty
// key yields root itself.
const Json* Config::FindIn(const Json& root, const std::string& key) {
    const Json* node = &root;
    for (const auto& part : SplitKey(key)) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

std::string Config::GetString(const std::string& key, const std::string& fallback) const {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

int Config::GetInt(const std::string& key, int fallback) const {
    const Json* v = Find(key);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

float Config::GetFloat(const std::string& key, float fallback) const {
    const Json* v = Find(key);
    return v && v->is_number() ? v->get<float>() : fallback;
}

bool Config::GetBool(const std::string& key, bool fallback) const {
    const Json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

namespace {
Config* g_config = nullptr;
}

// While no Config is set, callers share one empty instance and lookups give their fallbacks.
// SetCurrent keeps only the pointer, so the Config must stay alive until another or null is set.
Config& Config::Current() {
    static Config empty;
    return g_config ? *g_config : empty;
}

void Config::SetCurrent(Config* config) { g_config = config; }

}  // namespace lex
