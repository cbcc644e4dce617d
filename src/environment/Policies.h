#pragma once
// The Office policy set: a fixed set of user policies that puts every Office
// 2010 application under lock-down for the length of a test (disabled
// commands, toolbar items and shortcut keys; macro, object-model, recent-file
// and default-path settings; Office-wide and Outlook settings), plus the
// browser cache limits and the removal of the Clip Organizer's stored last
// search. Every call writes the whole set again, in the same order, unless
// the set the last call wrote whole is still in place: nothing in the
// registry has changed since, so writing it again would change nothing.

#include "core/ProgramState.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace machine {
class Machine;
}

namespace environment {

class cQueryReg;

// Writes the whole policy set. The registry's answers are not looked at; a
// run-time error stops the sequence at the failing call and is reported with
// a message box (module "Policies"), the writes made so far staying. When
// the last call wrote the set whole and the registry has not changed since
// (any change, the set's own values or any other, counts), the writes are
// skipped: they would leave every value as it is.
void MSOPolicies(core::ProgramState& s);

// A text of hexadecimal digits as a number; 0 for the empty text and for a
// text with any character that is not a hexadecimal digit.
double HexADecimal(const QString& text);

// The module's state: its registry instance (kept after a failed run until
// the next one) and the work values of the REG_BINARY builder, which keep
// those of the last REG_BINARY value.
struct PoliciesModule {
    explicit PoliciesModule(machine::Machine&);
    ~PoliciesModule();
    std::unique_ptr<cQueryReg> RegistroPoliticas;
    QString TextoHex;
    QString BinarioAcumulado;
    std::int16_t IndiceHex = 0;
    // The registry's revision right after the last call that wrote the set
    // whole; empty when none did, or when a test made the registry refuse
    // calls (its answers, not looked at, may have left values out).
    std::optional<quint64> setInPlaceAt;

    // The REG_BINARY builder: one character per pair of hexadecimal digits
    // (a last odd digit alone), each pair trimmed of blanks and converted
    // with HexADecimal.
    QString buildBinary(const QString& hex);
};

// One step of the policy set, as the table holds it.
struct PolicyStep {
    enum Kind { CreateKey, SetText, SetNumber, SetBinary, DeleteValue };
    Kind kind;
    QString key;
    QString name;
    QString text;         // SetText; the hexadecimal digits for SetBinary
    std::int32_t number;  // SetNumber
};

// The whole set, in the order it is written.
const std::vector<PolicyStep>& policySteps();

}  // namespace environment
