/*
 * Gives error numbers their Spanish default descriptions, builds the exception that raise throws,
 * and keeps the process-wide Err record. An Error fills an empty description from
 * defaultDescription as it is constructed, so every catch and Err.set sees the text already
 * filled. ErrObject only copies from an Error, and err() hands out a single instance created on
 * first use.
 */
#include "runtime/Error.h"

namespace vb {

// Only these numbers have a text; any other gives an empty string, so an unlisted number raised
// without a description keeps an empty description.
QString defaultDescription(int number) {
    switch (number) {
    case 3: return QStringLiteral("Return sin GoSub");
    case 5: return QStringLiteral("Argumento o llamada a procedimiento no válida");
    case 6: return QStringLiteral("Desbordamiento");
    case 7: return QStringLiteral("Memoria insuficiente");
    case 9: return QStringLiteral("Subíndice fuera del intervalo");
    case 11: return QStringLiteral("División por cero");
    case 13: return QStringLiteral("No coinciden los tipos");
    case 52: return QStringLiteral("Nombre o número de archivo incorrecto");
    case 53: return QStringLiteral("No se ha encontrado el archivo");
    case 55: return QStringLiteral("El archivo ya está abierto");
    case 57: return QStringLiteral("Error de E/S en el dispositivo");
    case 58: return QStringLiteral("El archivo ya existe");
    case 61: return QStringLiteral("Disco lleno");
    case 62: return QStringLiteral("La entrada pasó del final del archivo");
    case 70: return QStringLiteral("Permiso denegado");
    case 75: return QStringLiteral("Error de acceso a la ruta o el archivo");
    case 76: return QStringLiteral("No se ha encontrado la ruta de acceso");
    case 91: return QStringLiteral("Variable de objeto o bloque With no establecido");
    case 94: return QStringLiteral("Uso no válido de Null");
    case 424: return QStringLiteral("Se requiere un objeto");
    case 429: return QStringLiteral("El componente ActiveX no puede crear el objeto");
    case 438: return QStringLiteral("El objeto no admite esta propiedad o método");
    case 440: return QStringLiteral("Error de automatización");
    case 448: return QStringLiteral("No se encontró el argumento con nombre");
    case 449: return QStringLiteral("El argumento no es opcional");
    case 450: return QStringLiteral("Número de argumentos incorrecto o asignación de propiedad no válida");
    case 1004: return QStringLiteral("Error definido por la aplicación o el objeto");
    default: return {};
    }
}

Error::Error(int number, QString description, QString source)
    : number_(number),
      description_(description.isEmpty() ? defaultDescription(number) : std::move(description)),
      source_(std::move(source)) {
    // what() is built once here from the final description, so the std::exception text and
    // description() agree.
    what_ = "Error " + std::to_string(number_) + ": " + description_.toStdString();
}

void raise(int number, const QString& description, const QString& source) {
    throw Error(number, description, source);
}

void ErrObject::set(const Error& e) {
    number_ = e.number();
    description_ = e.description();
    source_ = e.source();
}

// Going through an Error gives a set by number the same default description that a raised error
// gets.
void ErrObject::set(int number, const QString& description, const QString& source) {
    set(Error(number, description, source));
}

// Number 0 stands for no error, which errorNumberOf returns when its statement ran without one.
void ErrObject::clear() {
    number_ = 0;
    description_.clear();
    source_.clear();
}

ErrObject& err() {
    // A function-local static: one Err for the whole process, constructed on the first call.
    static ErrObject instance;
    return instance;
}

}  // namespace vb
