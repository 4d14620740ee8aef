/*
 * Mixes a recipe's layers into a buffer of fixed length, then finishes it; anything ringing past
 * that length is cut.
 */
#include "SoundEffect.h"

#include "Voice.h"

namespace SfxGen {

SoundBuffer SoundEffect::Render(const nlohmann::json& recipe) {
    const double length = recipe.at("length").get<double>();
    SoundBuffer out(kRate, size_t(length * kRate));
    for (const nlohmann::json& layer : recipe.at("layers"))
        Voice::FromJson(layer).Render(out, layer.value("at", 0.0));
    if (const auto room = recipe.find("room"); room != recipe.end())
        out.AddReverb(room->value("size", 0.5), room->value("damping", 0.5),
                      room->value("mix", 0.3));
    // Removing the offset shifts the peaks, so it comes before scaling; the fade comes last to end
    // on zero.
    out.BlockDc();
    out.NormalisePeak(recipe.value("peak", -3.0));
    out.FadeOut(0.03);
    return out;
}

}  // namespace SfxGen
