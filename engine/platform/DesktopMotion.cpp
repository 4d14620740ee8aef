#include "engine/platform/ReducedMotion.h"

#ifdef TARVO_HAVE_GIO
#include <gio/gio.h>
#endif

namespace Engine {

bool DesktopAsksForReducedMotion() {
#ifdef TARVO_HAVE_GIO
    constexpr const char* kSchema = "org.gnome.desktop.interface";
    constexpr const char* kKey = "enable-animations";
    // GSettings aborts on a schema or key it does not know: both are looked up first.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return false;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (!schema) return false;
    const bool known = g_settings_schema_has_key(schema, kKey);
    bool reduced = false;
    if (known) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        reduced = !g_settings_get_boolean(settings, kKey);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return reduced;
#else
    return false;
#endif
}

}  // namespace Engine
