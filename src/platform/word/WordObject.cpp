/*
 * Raises the object model's errors through the runtime's raise, each helper with its fixed number
 * and Spanish text, and sends collection lookups to the shared office lookup, failing with 5941.
 */
#include "platform/word/WordObject.h"

namespace word {

void fail(int number, const QString& description) { vb::raise(number, description); }
void missingMember() { fail(kMemberMissing, QStringLiteral("El miembro solicitado de la colección no existe.")); }
void outOfRange() { fail(kOutOfRange, QStringLiteral("El valor está fuera del intervalo permitido.")); }
void objectDeleted() { fail(5825, QStringLiteral("El objeto se ha eliminado.")); }

Variant lookupMember(const Variant& key, int count, const std::function<Variant(int)>& itemAt,
                     const std::function<QString(int)>& nameAt) {
    return office::lookupItem(key, count, itemAt, nameAt, missingMember);
}

}  // namespace word
