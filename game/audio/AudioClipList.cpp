#include "game/audio/AudioClipList.h"

namespace Tarvo {

void AudioClipList::UpdateMusic() {}

}  // namespace Tarvo
