#pragma once

namespace Engine {

struct PointerEventData;

// Interfaces that components implement to hear the pointer. The event system looks for them
// from the topmost raycast target under the pointer up through its parents, and calls every
// active, enabled component of the first object that has one.

/// The pointer went down on this element.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

/// A pointer that went down on this element moved; called at most once per pointer and frame.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

/// A pointer that went down on this element was released, wherever it is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

/// A pointer went down and was released over this same element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace Engine
