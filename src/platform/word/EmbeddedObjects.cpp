/*
 * Links document objects embedded as inline shapes (MSGraph charts, SmartArt graphics) to their
 * object models. embeddedSlot ties a shape and one kindData key to read and write callbacks. The
 * read callback falls back to given fresh data until something is kept. registerEmbeddedObjects
 * installs the chart provider, and the SmartArt functions build or wrap SmartArt shapes.
 */
#include "platform/word/EmbeddedObjects.h"

#include "platform/word/Chart.h"
#include "platform/word/Document.h"
#include "platform/word/SmartArt.h"

#include <mutex>

namespace word {

namespace {

// Word's size of a SmartArt graphic just inserted: 6 by 3.5 inches.
constexpr double kSmartArtWidth = 432;
// Both sizes are in points at 72 per inch: 6 × 72 = 432 and 3.5 × 72 = 252.
constexpr double kSmartArtHeight = 252;

bool isGraphChart(const InlineShapeInfo& info) {
    return info.classType.startsWith(QStringLiteral("MSGraph.Chart"), Qt::CaseInsensitive);
}

[[noreturn]] void notSmartArt() {
    fail(kDocumentProtected, QStringLiteral("Este miembro solo está disponible para un gráfico SmartArt."));
}

SmartArtData smartArtOf(const InlineShapeRef& ref) {
    return SmartArtData::fromJson(ref.info().kindData.value(kSmartArtData).toObject());
}

}  // namespace

EmbeddedSlot embeddedSlot(const InlineShapeRef& ref, const QString& key, const QJsonObject& fresh) {
    return {ref.doc,
            [ref, key, fresh] {
                // A missing key, a non-object value or a kept empty object all read as empty, so
                // fresh is returned.
                const QJsonObject kept = ref.info().kindData.value(key).toObject();
                return kept.isEmpty() ? fresh : kept;
            },
            [ref, key](const QJsonObject& data) {
                // Copies the whole info, changes only this key and writes it back, so other
                // kindData keys stay as they were.
                InlineShapeInfo info = ref.info();
                info.kindData[key] = data;
                ref.setInfo(info);
            }};
}

void registerEmbeddedObjects() {
    static std::once_flag once;
    // call_once makes later calls leave the provider as first set.
    std::call_once(once, [] {
        setOLEObjectProvider([](const InlineShapeRef& ref) -> std::optional<Variant> {
            // A case-insensitive prefix match, so "msgraph.chart.8" also counts.
            if (!isGraphChart(ref.info())) return std::nullopt;
            return makeGraphChart(ref.doc->session(), embeddedSlot(ref, kGraphData, ChartData::sample().toJson()));
        });
    });
}

InlineShapeInfo smartArtShape(const Variant& layout) {
    const SmartArtLayoutInfo* info = smartArtLayoutOf(layout);
    if (!info) fail(kOutOfRange, QStringLiteral("El diseño de SmartArt no existe."));
    InlineShapeInfo shape;
    shape.type = kInlineSmartArt;
    shape.width = kSmartArtWidth;
    shape.height = kSmartArtHeight;
    shape.kindData[kSmartArtData] = SmartArtData::inserted(*info).toJson();
    return shape;
}

Variant inlineSmartArt(const InlineShapeRef& ref) {
    if (ref.info().type != kInlineSmartArt) notSmartArt();
    return makeSmartArt(ref.doc->session(), embeddedSlot(ref, kSmartArtData, smartArtOf(ref).toJson()));
}

Variant inlineGroupItems(const InlineShapeRef& ref) {
    if (ref.info().type != kInlineSmartArt) notSmartArt();
    return makeSmartArtGroupItems(ref.doc->session(), embeddedSlot(ref, kSmartArtData, smartArtOf(ref).toJson()));
}

}  // namespace word
