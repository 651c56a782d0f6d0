// Scene: the root of a node tree that the director runs.
//
// A scene ignores its anchor (its origin sits at its position) and covers the
// design area: its content size is the director's window size. Games derive
// their screens from it and add one layer in init().
#pragma once

#include "engine/scene/Node.h"

namespace e2d {

class Scene : public Node {
public:
    [[nodiscard]] static Scene* create();
    bool init() override;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Scene() = default;
};

} // namespace e2d
