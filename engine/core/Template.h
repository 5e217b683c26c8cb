#pragma once
// A template is a recipe for an object hierarchy: a name and a function that
// adds components and children to a fresh root object. Scene::Instantiate
// builds one; every Awake of the new hierarchy runs after the whole recipe.
#include <functional>
#include <string>
#include <utility>

namespace lex {

class GameObject;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    explicit operator bool() const { return static_cast<bool>(_builder); }
    void Build(GameObject& root) const {
        if (_builder) _builder(root);
    }

private:
    std::string _name;
    Builder _builder;
};

}  // namespace lex
