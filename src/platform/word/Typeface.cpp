#include "platform/word/Typeface.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <map>
#include <memory>
#include <tuple>

namespace word {

namespace {

QFont referenceFont(const QString& family, bool bold, bool italic, QFont::Capitalization capitals) {
    QFont font(family.isEmpty() ? QStringLiteral("Calibri") : family);
    font.setPixelSize(kReferencePixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setBold(bold);
    font.setItalic(italic);
    font.setCapitalization(capitals);
    return font;
}

}  // namespace

const Typeface& Typeface::of(const QString& family, bool bold, bool italic, QFont::Capitalization capitals) {
    using Key = std::tuple<QString, bool, bool, int>;
    static std::mutex mutex;
    static std::map<Key, std::unique_ptr<Typeface>> faces;
    const Key key{family.toLower(), bold, italic, int(capitals)};
    const std::lock_guard lock(mutex);
    auto it = faces.find(key);
    if (it == faces.end()) it = faces.emplace(key, std::make_unique<Typeface>(referenceFont(family, bold, italic, capitals))).first;
    return *it->second;
}

Typeface::Typeface(const QFont& font) : font_(font) {
    for (int c = 0; c < 256; ++c) latin_[std::size_t(c)] = float(measured(QString(QChar(char16_t(c)))));
}

QString Typeface::resolvedFamily() const { return QFontInfo(font_).family(); }

double Typeface::measured(const QString& piece) const {
    // Measured as the painter lays it: through the font's own engine, which
    // takes a character this face lacks from the face the configuration
    // falls back to, as painting does.
    return QFontMetricsF(font_).horizontalAdvance(piece) / kReferencePixels;
}

double Typeface::advance(const QString& text, qsizetype i) const {
    const char16_t c = text.at(i).unicode();
    if (c < 256) return latin_[c];
    char32_t code = c;
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) code = QChar::surrogateToUcs4(c, text.at(i + 1).unicode());
    else if (QChar::isLowSurrogate(c) && i > 0 && text.at(i - 1).isHighSurrogate()) return 0;
    const std::lock_guard lock(mutex_);
    auto it = others_.constFind(code);
    if (it == others_.constEnd()) it = others_.insert(code, float(measured(QString::fromUcs4(&code, 1))));
    return *it;
}

double Typeface::advance(const QString& text) const {
    double w = 0;
    for (qsizetype i = 0; i < text.size(); ++i) w += advance(text, i);
    return w;
}

}  // namespace word
