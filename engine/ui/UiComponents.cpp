/*
 * Hands the UI component types to the registry it is given. Register is a template instantiated
 * here for each type, so the component headers are included in full rather than forward-declared.
 * A new UI component needs both its include and its own Register line here.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ReferenceWidthFit.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SdfFontAsset.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WideScreenMatch.h"

namespace Engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Button>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<CanvasScaler>();
    registry.Register<EventSystem>();
    // The general Graphic is registered in its own right, beside specific widgets such as Image
    // and Text.
    registry.Register<Graphic>();
    registry.Register<GridLayoutGroup>();
    registry.Register<Image>();
    registry.Register<RectMask>();
    registry.Register<RectTransform>();
    registry.Register<ReferenceWidthFit>();
    registry.Register<ScrollRect>();
    registry.Register<SdfText>();
    registry.Register<Slider>();
    registry.Register<Text>();
    registry.Register<WideScreenMatch>();
    registry.Register<Toggle>();
}

}  // namespace Engine
