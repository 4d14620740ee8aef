#pragma once

#include "engine/ui/Graphic.h"

namespace Tarvo {

/// An invisible hit area: draws nothing, whatever its colour, but takes the pointer over its
/// rectangle like any graphic, so touches there do not reach what lies behind it.
class RaycastClaim : public Engine::Graphic {
public:
    /// Leaves the mesh empty.
    void OnPopulateMesh(Engine::UiMesh& mesh, const Engine::Rect& rect) const override;
};

}  // namespace Tarvo
