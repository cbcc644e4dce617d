#include "wordprocessor/inspection/Helpers.h"

#include "platform/machine/Machine.h"

#include <algorithm>
#include <array>

namespace wordprocessor {

QString AnchoDeBorde(std::int32_t ancho) {
    struct Width {
        double points;
        const char* name;
    };
    static const std::array<Width, 9> widths{{{0.25, "1/4 pto"},
                                              {0.5, "1/2 pto"},
                                              {0.75, "3/4 pto"},
                                              {1, "1 pto"},
                                              {1.5, "1 1/2 pto"},
                                              {2.25, "2 1/4 pto"},
                                              {3, "3 pto"},
                                              {4.5, "4 1/2 pto"},
                                              {6, "6 pto"}}};
    const double points = static_cast<double>(ancho) / 8.0;
    for (const Width& w : widths)
        if (points == w.points) return QString::fromUtf8(w.name);
    return QStringLiteral("No especificado");
}

QString sUsername(core::ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("sUsername");
    constexpr int kBufferSize = 260;
    QString name = s.machine.userName();
    // The size the system gives back counts the closing NUL.
    const int size = name.isEmpty() ? 0 : static_cast<int>(std::min<qsizetype>(name.size(), kBufferSize - 1)) + 1;
    if (size < 1) return QString();
    name = name.left(size);
    const int nul = static_cast<int>(name.indexOf(QChar(0)));
    return nul >= 0 ? name.left(nul) : name;
}

void CargaListasZonasMeses(WordState& w) {
    w.CondMeses = {QStringLiteral("SEPTIEMBRE"), QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"),
                   QStringLiteral("JULIO"),      QStringLiteral("DICIEMBRE"), QStringLiteral("AGOSTO")};
}

}  // namespace wordprocessor
