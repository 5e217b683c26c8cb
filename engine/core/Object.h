#pragma once
// Base of everything that lives in a scene (objects and components). Each one
// carries a life token: weak handles (Ref) watch it and read as empty once the
// thing is destroyed, so a routine or a collaborator never touches freed memory.
#include <memory>

namespace lex {

class Object {
public:
    Object() : _life(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True from Destroy() on (the thing itself goes away at the end of the frame
    // or after its delay).
    bool IsDestroyRequested() const { return _destroyRequested; }

    std::weak_ptr<const void> LifeToken() const { return _life; }

protected:
    // Called by the scene when the thing is really going away.
    void EndLife() { _life.reset(); }

private:
    friend class Scene;
    std::shared_ptr<const void> _life;
    bool _destroyRequested = false;
};

}  // namespace lex
