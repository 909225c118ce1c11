#pragma once
// A configuration file that is not well-formed XML; the message names the file and the fault.

#include "system/Exception.h"

namespace System::Xml {
SYSTEM_EXCEPTION(XmlException, SystemException, "System.Xml.XmlException");
}  // namespace System::Xml
