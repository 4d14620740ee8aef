/*
 * Builds the settings a renderer's draw items start from, leaving material and texture null for
 * the renderer to fill in.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace Engine {

DrawSettings Renderer::BaseSettings() const {
    DrawSettings s;
    s.space = Space();
    s.sortingLayer = m_sortingLayer;
    s.sortingOrder = m_sortingOrder;
    s.depth = transform().Position().z;
    s.source = Id();
    return s;
}

}  // namespace Engine
