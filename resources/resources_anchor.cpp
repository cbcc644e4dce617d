// The embedded resources' entry point: registers the compiled-in files with
// the Qt resource system the first time anything asks for them (a static
// library's resources are not registered on their own).
#include "EmbeddedResources.h"

#include <QtCore/qglobal.h>

static void registerEmbedded() { Q_INIT_RESOURCE(verandel_embedded); }

namespace verandel::resources {

void ensureLoaded() {
    static const bool loaded = (registerEmbedded(), true);
    (void)loaded;
}

int anchor() {
    ensureLoaded();
    return 0;
}

}  // namespace verandel::resources
