/*
 * Checks the form of a key, then keeps the accepted key and a count of connections in the current
 * runtime's state. `ConnectedWith` compares against that stored key, so each accepted connection
 * replaces the answer given for the one before.
 */
#include "engine/platform/AttributionService.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct AttributionState {
    std::string key;
    int connects = 0;

    AttributionState() = default;
    // Copying is ruled out so that the key cannot end up in a second state object.
    AttributionState(const AttributionState&) = delete;
    AttributionState& operator=(const AttributionState&) = delete;
    // Overwritten rather than just freed, so the key does not linger in released memory.
    ~AttributionState() { std::fill(key.begin(), key.end(), '\0'); }
};

AttributionState& State() {
    return Runtime::Current().Extension<AttributionState>();
}

constexpr size_t kKeyLength = 32;

}  // namespace

bool AttributionService::IsWellFormedKey(std::string_view apiKey) {
    return apiKey.size() == kKeyLength && std::all_of(apiKey.begin(), apiKey.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

bool AttributionService::Connect(std::string_view apiKey) {
    // Checked before the state is touched: a refused key leaves the earlier key and the count as
    // they were.
    if (!IsWellFormedKey(apiKey)) {
        Log::Warning(
            "Attribution: connection refused, the API key is not 32 upper-case "
            "letters and digits");
        return false;
    }
    AttributionState& state = State();
    std::fill(state.key.begin(), state.key.end(), '\0');
    state.key.assign(apiKey);
    ++state.connects;
    return true;
}

int AttributionService::ConnectCount() {
    return State().connects;
}

bool AttributionService::ConnectedWith(std::string_view apiKey) {
    const AttributionState& state = State();
    // Before the first connection the stored key is empty and would equal an empty `apiKey`; the
    // count makes the answer false.
    return state.connects > 0 && state.key == apiKey;
}

}  // namespace Engine
