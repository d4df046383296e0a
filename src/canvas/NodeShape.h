#pragma once

namespace sonvia {

// A device shape as the network holds it: the canvas's own object behind an opaque handle.
class NodeShape {
public:
    virtual ~NodeShape() = default;
};

} // namespace sonvia
