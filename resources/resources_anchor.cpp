// Anchor translation unit of the resources library; the embedded files are
// attached to it by qt_add_resources.
namespace verandel::resources { int anchor() { return 0; } }
