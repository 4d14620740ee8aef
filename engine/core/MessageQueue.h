#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

/// Messages from the platform side (an SDK's answers, a dialog's result) to a scene object by
/// its name: a method name and one text argument. Posted from any thread; delivered on the main
/// thread at the platform-messages step of the frame, in the order posted, to the first active
/// object of that name, calling the method on each of its components that declares it (see
/// `ComponentType::receive`). A message to no such object or method is logged and dropped.
class MessageQueue {
public:
    void Post(std::string object, std::string method, std::string argument);
    /// Messages posted during delivery wait for the next frame.
    void Deliver(Runtime& runtime);
    size_t PendingCount() const;

private:
    struct Message {
        std::string object;
        std::string method;
        std::string argument;
    };

    mutable std::mutex m_mutex;
    std::vector<Message> m_pending;
};

}  // namespace Engine
