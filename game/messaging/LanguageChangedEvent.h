#pragma once

namespace Tarvo {

/// The language of the texts has just changed: texts on screen show their text anew.
struct LanguageChangedEvent final {};

}  // namespace Tarvo
