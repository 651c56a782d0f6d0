// Layer: a full-screen container node inside a scene.
//
// Like a scene it ignores its anchor and takes the director's window size as
// its content size; screens derive from it and add their nodes and listeners.
#pragma once

#include "engine/scene/Node.h"

namespace e2d {

class Layer : public Node {
public:
    [[nodiscard]] static Layer* create();
    bool init() override;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Layer() = default;
};

} // namespace e2d
