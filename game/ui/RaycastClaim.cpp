/*
 * Clears the mesh on each populate call, whatever the rectangle's size.
 */
#include "game/ui/RaycastClaim.h"

namespace Tarvo {

void RaycastClaim::OnPopulateMesh(Engine::UiMesh& mesh, const Engine::Rect& rect) const {
    (void)rect;
    mesh.Clear();
}

}  // namespace Tarvo
