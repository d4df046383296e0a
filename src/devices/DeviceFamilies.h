#pragma once

// The device families as type tags. Each layer whose classes differ by family keeps the
// family's rows in one traits specialisation per tag (the panels' `PanelRows`, the faces'
// `FaceRows`, the editor's `EditorRows`), so a reader finds a family's rows together and
// a family that lacks a row does not compile.
namespace sonvia::family {

struct Brisa; // loudspeakers of the first line
struct Mizo;  // loudspeakers of the second line
struct Ruvo;  // amplifiers
struct Lm;    // the processor

} // namespace sonvia::family
