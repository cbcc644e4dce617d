#include "wordprocessor/grading/BuildingBlockItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "shell/Folders.h"
#include "wordprocessor/inspection/Helpers.h"

namespace wordprocessor {

namespace {

using vb::Variant;

// MsoShadowType: the preset 'Sombra 2', and what a picture without one of
// the presets reads (mixed).
constexpr int kShadowStyleTwo = 2;
constexpr int kNoShadowStyle = -2;
// A template with no more entries than these holds no quick part of the
// candidate's (Normal.dotm's own).
constexpr int kEntriesOfItsOwn = 3;
constexpr int kPicture = 1;
constexpr int kSubItemShadow = 1;
constexpr int kSubItemQuickPart = 2;

void both(WordGrading& g, const QString& text) {
    g.fail(kSubItemShadow, text);
    g.fail(kSubItemQuickPart, text);
}

// The user's building-blocks template, where the preparation looked.
QString buildingBlocksPath(WordGrading& g) {
    core::ProgramState& s = g.state();
    shell::GetOSDirs(s);
    return vb::left(s.DirWindows, 1) + ":\\Documents and Settings\\" + sUsername(s) +
           "\\Datos de programa\\Microsoft\\Document Building Blocks\\3082\\Building Blocks.dotx";
}

// The template's last entry, which the candidate added, judged and then
// deleted so that the template is back as the preparation left it.
void judgeAddedEntry(WordGrading& g, const Variant& entries, int count) {
    const Variant entry = entries.call("Item", count);
    const Variant name = entry.get("Name");
    const Variant category = entry.get("Category").get("Name");
    const Variant description = entry.get("Description");
    const bool disco = vb::ucase(vb::toText(name)) == "DISCO";
    const bool tecnologia = vb::ucase(vb::toText(category)) == "TECNOLOGÍA";
    if (disco && !tecnologia)
        g.fail(kSubItemQuickPart, "Agregó un Elemento rápido llamado Disco en la categoría '%1' en lugar de la categoría 'Tecnología'", category);
    else if (disco && vb::ucase(vb::toText(description)).isEmpty())
        g.pass(kSubItemQuickPart);
    else if (disco)
        g.fail(kSubItemQuickPart, "Agregó la descripción '%1' al Elemento rápido llamado Disco en lugar de dejarla vacia.", description);
    else
        g.fail(kSubItemQuickPart, "Agregó un Elemento rápido llamado '%1' en lugar de llamarlo Disco", name);
    entry.call("Delete");
}

// Item 71: the picture's shadow style and the quick part made from it.
void shadowAndQuickPart(WordGrading& g) {
    core::ProgramState& s = g.state();
    g.services().unloadCurtain();
    // Everything saved, the building-blocks template included, and the
    // document opened again in a new word processor.
    g.activeDocument().call("Save");
    const QString document = g.documentFullName();
    g.activeDocument().call("Close");
    g.app().call("Quit", vb::NamedArg{"SaveChanges", true});
    s.AppOffice = Variant();
    s.AppOffice = s.machine.createObject(s.flavour.progId);
    s.AppOffice.put("Visible", true);
    g.documents().call("Open", document);

    const Variant shapes = g.activeDocument().get("Shapes");
    const Variant count = shapes.get("Count");
    if (vb::equals(count, 0)) return both(g, "Al no existir ninguna imagen en el documento actual, este inciso no se evalúa.");
    if (vb::notEquals(count, 1)) return both(g, "Al existir más de una imagen en el documento actual, este inciso no se evalúa.");
    const Variant picture = shapes.call("Item", kPicture);
    if (vb::notEquals(picture.get("Name"), "Imagen 6") && vb::notEquals(picture.get("Name"), "Picture 6"))
        return both(g, "La imagen en el documento actual no corresponde con la original, por lo tanto este inciso no se evalúa.");

    picture.call("Select");
    const Variant shadow = g.selection().get("ShapeRange").get("Shadow").get("Type");
    if (vb::equals(shadow, kShadowStyleTwo)) g.pass(kSubItemShadow);
    else if (vb::equals(shadow, kNoShadowStyle)) g.untouched(kSubItemShadow);
    else g.fail(kSubItemShadow, "No aplicó el estilo de 'Sombra 2'");

    g.documents().call("Open", buildingBlocksPath(g));
    const Variant entries = g.activeDocument().get("AttachedTemplate").get("BuildingBlockEntries");
    const int entryCount = vb::toLong(entries.get("Count"));
    if (entryCount == g.word().CuentaBloques) {
        g.activeDocument().call("Close", vb::NamedArg{"SaveChanges", false});
        const Variant own = g.activeDocument().get("AttachedTemplate");
        if (vb::toLong(own.get("BuildingBlockEntries").get("Count")) <= kEntriesOfItsOwn) g.untouched(kSubItemQuickPart);
        else g.fail(kSubItemQuickPart, "Agregó un Elemento rápido a la plantilla '%1' en lugar de 'Building Blocks.dotx'", own.get("Name"));
    } else {
        g.word().CuentaBloques = static_cast<std::int16_t>(entryCount);
        judgeAddedEntry(g, entries, entryCount);
    }
    // The engine's closing step then meets a word processor that has quit,
    // which it logs and goes past.
    g.app().call("Quit", vb::NamedArg{"SaveChanges", true});
}

}  // namespace

WordBranches buildingBlockItems() { return {{71, shadowAndQuickPart}}; }

}  // namespace wordprocessor
