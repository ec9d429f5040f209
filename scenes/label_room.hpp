#pragma once
// Gives every label of a scene being built the width it may be drawn at
// (TextLabel::fitWidth): inside the face of the button or panel it sits on,
// less a margin and short of the pictures and buttons beside it on its line
// (with room for the focus ring), or inside
// the view of the camera that sees it. Larger text then shrinks a label that
// would run out of its box, in every language.
// Run last in a scene's build, when every label stands where it will be drawn.

namespace platform {
class Engine;
}

namespace scenes {

void fitLabelsToTheirRoom(platform::Engine& e);

}  // namespace scenes
