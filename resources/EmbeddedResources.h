#pragma once
// The files compiled into the programs, reachable through the Qt resource
// system as ":/<program>/<TYPE>/<number>" (program "hojalba" or "textalba",
// TYPE "ESCENARIOS", "AUXILIARES" or "CUSTOM") once ensureLoaded() ran.

namespace verandel::resources {

// Registers the embedded files; cheap after the first call.
void ensureLoaded();
int anchor();

}  // namespace verandel::resources
