#pragma once
// The user name and initials that Office takes from the machine: the Office
// settings and policies in the registry first, else the Windows user.

#include <QString>

namespace machine {
class Machine;
}

namespace office {

// The Office user name as Office takes it: the policy value
// HKEY_CURRENT_USER\Software\Policies\Microsoft\Office\Common\UserInfo "UserName"
// when set, else HKEY_CURRENT_USER\Software\Microsoft\Office\Common\UserInfo
// "UserName", else the Windows user name. The initials likewise
// ("UserInitials"), else the first letter of the user name.
QString userName(machine::Machine& m);
QString userInitials(machine::Machine& m);

}  // namespace office
