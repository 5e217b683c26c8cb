#pragma once
// The pose Bullet reads for a kinematic body at the start of each step. The
// physics module writes the object's placement here before stepping, so that
// Bullet derives the body's velocity from the move and contacts feel it.
#include <btBulletDynamicsCommon.h>

namespace lex {

ATTRIBUTE_ALIGNED16(class) PoseMotionState final : public btMotionState {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    explicit PoseMotionState(const btTransform& pose) : _pose(pose) {}

    void SetPose(const btTransform& pose) { _pose = pose; }
    void getWorldTransform(btTransform& pose) const override { pose = _pose; }
    // Dynamic bodies report here; their pose is read from the body itself.
    void setWorldTransform(const btTransform& pose) override { _pose = pose; }

private:
    btTransform _pose;
};

}  // namespace lex
