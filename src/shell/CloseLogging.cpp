// Interim: the close logger lands with the start-up change (which also shows
// the taskbar again); until then it logs the close and closes the database.
#include "shell/Database.h"
#include "shell/ErrorReporting.h"

namespace shell {

void RegistraSalida(ProgramState& s, const QString& NombreFormulario, int ModoDescarga) {
    static const char* const texts[] = {
        "El usuario Cerró el formulario.",
        "La descarga se invocó desde el código.",
        "Finalizó la sesion actual del S.O. Microsoft Windows.",
        "El Administrador de tareas finalizó la aplicación.",
        "El formulario MDI secundario se está cerrando porque el formulario MDI padre se está cerrando.",
        "El formulario se está cerrando debido a que su propietario se está cerrando.",
    };
    s.ProcedimientoActual = QStringLiteral("RegistraSalida");
    s.MensajeError = (ModoDescarga >= 0 && ModoDescarga <= 5) ? QString::fromUtf8(texts[ModoDescarga]) : QString();
    if (ModoDescarga != 1) CierraBasedeDatos(s);
    ManejaError(s, 10200 + ModoDescarga, s.MensajeError, NombreFormulario, s.ProcedimientoActual, 64, 1, false);
}

}  // namespace shell
