#pragma once
// System::Security::AccessControl::FileSecurity: the access-control description of a file. The
// class library names the type; Linux has no such lists, so it carries nothing.

#include "system/Object.h"

namespace System::Security::AccessControl {

class FileSecurity : public System::Object {
    SYSTEM_TYPE(FileSecurity, System::Object, "System.Security.AccessControl.FileSecurity")
};

}  // namespace System::Security::AccessControl
