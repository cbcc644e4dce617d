#pragma once
// Options, protection and user information: items 61 and 141 (the document
// protected with a password), 66 (readability statistics), 67 (the default
// documents folder and a file opened from it) and 115 (the Office user name
// and initials).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches optionsProtectionItems();

// Item 61's feedback when unprotecting fails otherwise than by a wrong
// password: the password could not be checked, so the sub-item is not right.
inline const QString kPasswordNotChecked = "No se pudo comprobar la contraseña de protección del documento. ";

}  // namespace wordprocessor
