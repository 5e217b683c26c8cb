#include "engine/platform/Config.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <sstream>

namespace lex {

namespace {

std::vector<std::string> SplitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::stringstream in(key);
    for (std::string part; std::getline(in, part, '.');) parts.push_back(part);
    return parts;
}

void MergeInto(Json& base, const Json& over) {
    for (const auto& [key, value] : over.items()) {
        if (value.is_object() && base.contains(key) && base[key].is_object()) MergeInto(base[key], value);
        else base[key] = value;
    }
}

}  // namespace

bool Config::Overlay(Json& base, const std::filesystem::path& file, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (required) Log::Warning("Configuration file '{}' is missing; using built-in defaults", file.string());
        return false;
    }
    std::string error;
    const auto text = Files::ReadText(file, &error);
    std::optional<Json> json = text ? ParseJson(*text, &error) : std::nullopt;
    if (!json || !json->is_object()) {
        Log::Error("Configuration file '{}' is malformed ({}); using defaults instead", file.string(),
                   error.empty() ? "not a JSON object" : error);
        return false;
    }
    MergeInto(base, *json);
    return true;
}

void Config::Load(const std::filesystem::path& shippedFile, const std::filesystem::path& userFile) {
    _root = Json::object();
    Overlay(_root, shippedFile, true);
    _shipped = _root;
    if (!userFile.empty()) Overlay(_root, userFile, false);
}

void Config::Set(const std::string& key, const std::string& value) {
    const auto parts = SplitKey(key);
    if (parts.empty()) return;
    if (!FindIn(_shipped, key) && _warnedKeys.insert(key).second) {
        Log::Warning("Unknown configuration key '{}' (not in the shipped config.json); it is set anyway", key);
    }
    Json* node = &_root;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!(*node)[parts[i]].is_object()) (*node)[parts[i]] = Json::object();
        node = &(*node)[parts[i]];
    }
    auto parsed = ParseJson(value);
    (*node)[parts.back()] = parsed ? *parsed : Json(value);
}

const Json* Config::Find(const std::string& key) const { return FindIn(_root, key); }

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

Config& Config::Current() {
    static Config empty;
    return g_config ? *g_config : empty;
}

void Config::SetCurrent(Config* config) { g_config = config; }

}  // namespace lex
