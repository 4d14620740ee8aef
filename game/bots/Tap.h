#pragma once

namespace Engine {
class GameObject;
}

namespace Tarvo {

/// Queues a finger's press and release at the middle of a UI element, as a tap on it: the
/// click lands at the next frame's pointer step. False, with nothing queued, when the element
/// is not on a canvas or has no area (hidden, or scaled to nothing).
bool Tap(const Engine::GameObject& p_element);

}  // namespace Tarvo
