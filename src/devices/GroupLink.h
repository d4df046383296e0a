#pragma once

namespace sonvia {

class NodeServices;

// Whether a change made on `node` also goes to `other` while group link is on: another
// node of the same non-zero group and a compatible type, not in boot-loader mode and,
// with `checkLock`, not locked at lock type 0 or 1. Records each node's group number in
// the node on the way.
bool IsGroupLinkPeer(NodeServices* node, NodeServices* other, bool checkLock);

} // namespace sonvia
