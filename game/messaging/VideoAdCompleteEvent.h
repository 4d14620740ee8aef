#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// A rewarded video ended or failed.
struct VideoAdCompleteEvent final {
    VideoAdCompleteEvent(bool p_complete, Engine::Ref<Engine::Object> p_sender,
                         std::string p_sourceAd)
        : m_complete(p_complete), m_sender(p_sender), m_sourceAd(std::move(p_sourceAd)) {}

    bool m_complete;                       ///< watched to the end: the reward is earned
    Engine::Ref<Engine::Object> m_sender;  ///< the object that asked for the video
    std::string m_sourceAd;                ///< which path delivered the video
};

}  // namespace Tarvo
