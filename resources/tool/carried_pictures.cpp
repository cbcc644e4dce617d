// Registers the pictures made at build time (assembled into the program's
// read-only data by verandel_pictures.S, as one uncompressed binary resource
// file) as the resources under ":/pictures/", before main() runs.
#include <QResource>

extern "C" const unsigned char verandel_pictures_rcc[];

namespace {
[[maybe_unused]] const bool registered = QResource::registerResource(verandel_pictures_rcc);
}
