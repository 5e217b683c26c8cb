#pragma once
// Conversions between the engine's glm types and Bullet's. Only the physics
// module's own sources include this (game code never sees Bullet).
#include "engine/core/Math.h"

#include <btBulletDynamicsCommon.h>

namespace lex::bullet {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace lex::bullet
