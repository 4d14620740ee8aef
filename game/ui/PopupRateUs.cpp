#include "game/ui/PopupRateUs.h"

#include "engine/core/Destroy.h"
#include "engine/platform/NativeDialog.h"

namespace Tarvo {

void PopupRateUs::RateUs() {
    // A page that cannot be opened is the platform's concern: the popup goes either way.
    Engine::NativeDialog::OpenStore();
    Close();
}

void PopupRateUs::Close() {
    Engine::Destroy(gameObject());
}

}  // namespace Tarvo
